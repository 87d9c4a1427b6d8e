#include "mainwindow/mainwindow.h"

#include "about/aboutwindow.h"
#include "app/colors.h"
#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/fontlist.h"
#include "controls/fontlistmodel.h"
#include "controls/separatorline.h"
#include "controls/sourceeditor.h"
#include "controls/textfield.h"
#include "controls/toolbarbutton.h"
#include "dialogs/find/bookmarkdialog.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "dialogs/commondialog.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/findwindow.h"
#include "mainwindow/inserttabledialog.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/toolbarbuttons.h"
#include "mainwindow/userprompts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

namespace zarvela {

namespace {

const QColor DialogBackColor(255, 238, 233);
const QColor PaletteButtonColor(255, 227, 233);
const QColor ArrowButtonColor(255, 150, 150);
const QColor TabColor = Colors::fromColorNumber(0xFF8080);
const QColor ActiveTabColor = Colors::fromColorNumber(0xFF00FF);

constexpr int DesignView = 0;
constexpr int SourceView = 1;
constexpr int PreviewView = 2;

const char *const PaletteCaptions[] = {"Verificacion", "Desplegable", "Boton", "Etiqueta",
                                       "Formulario",   "Lista",       "Texto", "Imagen",
                                       "Opcion",       "Grupo",       "Marco"};
const char *const TabCaptions[] = {"Normal", "HTML", "Vista previa"};
const char *const ArchivoEntries[] = {"Guardar como", "-", "Configurar impresora", "Vista preiva",
                                      "Imprimir",     "-", "Mapeado de imagenes"};
const char *const ZoomEntries[] = {" 50 %", " 75 %", "100 %", "125 %", "150 %"};
const char *const EdicionEntries[] = {"Cortar",          "Copiar",   "Pegar", "-",
                                      "Selecionar todo", "Eliminar", "-",     "Propiedades"};
const char *const FontSizes[] = {"Normal",      "1 (  8 Pto)", "2 ( 10 Pto)", "3 ( 12 Pto)",
                                 "4 ( 14 Pto)", "5 ( 18 Pto)", "6 ( 24 Pto)", "7 ( 36 Pto)"};

QString menuColor(int colorNumber)
{
    return Colors::colorToHtml(colorNumber);
}

QFont webdings(qreal pointSize)
{
    QFont font(QStringLiteral("Webdings"));
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

MainWindow::MainWindow(const AppPaths &paths, UserPrompts *prompts, QWidget *parent)
    : QMainWindow(parent)
    , m_paths(paths)
    , m_ownPrompts(prompts ? nullptr : std::make_unique<UserPrompts>())
    , m_prompts(prompts ? prompts : m_ownPrompts.get())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zarvela"));
    m_commonDialog = new CommonDialog(this);
    buildControls();
    buildMenus();
    m_fileCommands = new FileCommands(m_views[DesignView], m_views[PreviewView], m_paths,
                                      m_commonDialog, m_prompts, this);
    setMinimumSize(twipsToPixels(MainWindowLayout::MinimumSize.width()),
                   twipsToPixels(MainWindowLayout::MinimumSize.height()));
    resize(twipsToPixels(MainWindowLayout::OuterSize.width()),
           twipsToPixels(MainWindowLayout::OuterSize.height()));
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(m_client);

    int count = 0;
    const MainWindowLayout::Place *places = MainWindowLayout::fixedPlaces(&count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(places[i].name);
        if (!name.startsWith(QLatin1String("UserControl1")))
            continue;
        auto *line = new SeparatorLine(m_client, name.startsWith(QLatin1String("UserControl12")));
        line->setObjectName(name);
        line->setAccessibleName(QStringLiteral("Separador"));
        place(line, places[i].twips);
        m_lines.append(line);
    }
    buildToolbar();
    buildSelectors();
    buildPalette();
    buildViews();

    m_status = new QLabel(QStringLiteral("Label1"), m_client);
    m_status->setObjectName(QStringLiteral("Label1"));
    m_status->setAccessibleName(QStringLiteral("Estado"));
    place(m_status, placeOf(QStringLiteral("Label1")));
    m_status->adjustSize();
}

void MainWindow::buildToolbar()
{
    for (int i = 0; i < MainWindowLayout::ToolbarButtonCount; ++i) {
        QWidget *button = ToolbarButtons::create(i, m_client, [this, i] { runToolbarCommand(i); });
        const QPoint corner = MainWindowLayout::toolbarButtonPlace(i);
        place(button, QRect(corner, QSize(MainWindowLayout::ToolbarButtonSize,
                                          MainWindowLayout::ToolbarButtonSize)));
        m_toolbarButtons.append(button);
    }
}

void MainWindow::buildSelectors()
{
    const auto field = [this](const QString &name, const QString &label) {
        auto *edit = new TextField(m_client);
        edit->setObjectName(name);
        edit->setAccessibleName(label);
        place(edit, placeOf(name));
        return edit;
    };
    m_fontName = field(QStringLiteral("ComboText"), QStringLiteral("Fuente"));
    m_fontSize = field(QStringLiteral("ComboTamañoText"), QStringLiteral("Tamaño"));
    // The size list lies under its text field; only its drop-down list is ever seen.
    m_sizeList = new QComboBox(m_client);
    m_sizeList->setObjectName(QStringLiteral("Combo1"));
    m_sizeList->setAccessibleName(QStringLiteral("Tamaño de fuente"));
    QFont listFont(QStringLiteral("MS Sans Serif"));
    listFont.setPointSizeF(12);
    m_sizeList->setFont(listFont);
    for (const char *size : FontSizes)
        m_sizeList->addItem(QString::fromUtf8(size));
    m_sizeList->setCurrentIndex(-1);
    place(m_sizeList, placeOf(QStringLiteral("Combo1")));
    m_sizeList->lower();
    connect(m_sizeList, QOverload<int>::of(&QComboBox::activated), this,
            &MainWindow::chooseFontSize);
    for (int i = 0; i < 2; ++i) {
        auto *arrow = new FlatButton(QString(), m_client);
        arrow->setFont(webdings(12));
        arrow->setCaption(QStringLiteral("6"));
        arrow->setObjectName(QStringLiteral("BtnAbreCombo_%1").arg(i));
        arrow->setAccessibleName(i == 0 ? QStringLiteral("Abrir la lista de fuentes")
                                        : QStringLiteral("Abrir la lista de tamaños"));
        place(arrow, placeOf(arrow->objectName()));
        if (i == 1) {
            connect(arrow, &FlatButton::pressed, m_sizeList, &QComboBox::showPopup);
            continue;
        }
        // The font name list shows only its drop-down list, under the name field.
        m_fontList = new FontList(m_client);
        m_fontList->setObjectName(QStringLiteral("ImageCombo1"));
        m_fontList->setAccessibleName(QStringLiteral("Fuentes"));
        place(m_fontList, placeOf(QStringLiteral("ImageCombo1")));
        m_fontList->hide();
        m_fontList->setOpener(arrow);
        connect(arrow, &FlatButton::pressed, m_fontList, &FontList::showPopup);
        connect(m_fontList, &FontList::textActivated, this, &MainWindow::chooseFontName);
    }
    for (int i = 0; i < 3; ++i) {
        auto *tab = new FlatButton(QString::fromUtf8(TabCaptions[i]), m_client);
        tab->setObjectName(QStringLiteral("BtnTab_%1").arg(i));
        tab->setBackColor(i == DesignView ? ActiveTabColor : TabColor);
        place(tab, placeOf(tab->objectName()));
        connect(tab, &FlatButton::clicked, this, [this, i] { selectView(i); });
        m_tabs.append(tab);
    }
}

void MainWindow::buildPalette()
{
    m_palette = new QWidget(m_client);
    m_palette->setObjectName(QStringLiteral("Picture2"));
    m_palette->setAccessibleName(QStringLiteral("Controles de formulario"));
    place(m_palette, placeOf(QStringLiteral("Picture2")));
    for (int i = 0; i < MainWindowLayout::PaletteButtonCount; ++i) {
        auto *button = new FlatButton(QString::fromUtf8(PaletteCaptions[i]), m_palette);
        button->setObjectName(QStringLiteral("BtnActiveX_%1").arg(i));
        button->setGeometry(twipsToPixels(QRect(100, 600 * i, 1700, 495)));
        m_paletteButtons.append(button);
    }
    m_sizeButton = new FlatButton(QString(), m_client);
    m_sizeButton->setObjectName(QStringLiteral("BtnSize"));
    m_sizeButton->setFont(webdings(8.25));
    m_sizeButton->setCaption(QStringLiteral("3"));
    m_sizeButton->setShape(2);
    m_sizeButton->setAccessibleName(QStringLiteral("Plegar u desplegar los controles"));
    place(m_sizeButton, placeOf(QStringLiteral("BtnSize")));
    connect(m_sizeButton, &FlatButton::clicked, this, &MainWindow::toggleSize);
}

void MainWindow::buildViews()
{
    const char *const names[] = {"Diseño", "Código HTML", "Vista previa"};
    for (int i = 0; i < 3; ++i) {
        if (i == SourceView) {
            // The page's markup is edited as text in an editor of its own.
            m_source = new SourceEditor(m_client);
            m_source->setObjectName(QStringLiteral("WebBrowser1_1"));
            m_source->setAccessibleName(QString::fromUtf8(names[i]));
            m_views.append(nullptr);
            m_viewWidgets.append(m_source);
            continue;
        }
        auto *view = new BrowserView(i, m_client);
        view->setObjectName(QStringLiteral("WebBrowser1_%1").arg(i));
        view->setAccessibleName(QString::fromUtf8(names[i]));
        view->setPageScriptsAllowed(i == PreviewView);
        connect(view, &BrowserView::documentComplete, this, &MainWindow::documentComplete);
        connect(view, &BrowserView::downloadComplete, this, &MainWindow::downloadComplete);
        connect(view, &BrowserView::statusTextChange, this, &MainWindow::statusTextChange);
        connect(view, &BrowserView::titleChange, this, &MainWindow::titleChange);
        m_views.append(view);
        m_viewWidgets.append(view);
    }
    m_places.insert(m_views[DesignView], QRect(2160, 1680, 0, 0));
    // At start the design view is in front, as its tab says.
    m_views[DesignView]->raise();
    // The design document's events, whichever page it shows.
    Document *design = m_views[DesignView]->findChild<Document *>();
    connect(design, &Document::contextMenu, this, &MainWindow::pageContextMenu);
}

void MainWindow::buildMenus()
{
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("MnuArchivo"));
    for (int i = 0; i < int(std::size(ArchivoEntries)); ++i) {
        const QString caption = QString::fromUtf8(ArchivoEntries[i]);
        if (caption == QLatin1String("-")) {
            archivo->addSeparator();
            continue;
        }
        QAction *entry = archivo->addAction(caption);
        entry->setObjectName(QStringLiteral("SubMnuArchivo_%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] {
            selectView(DesignView);
            m_fileCommands->archivoMenu(i);
        });
    }
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edicion"));
    m_editMenu->setObjectName(QStringLiteral("MnuEdicion"));
    for (int i = 0; i < int(std::size(EdicionEntries)); ++i) {
        const QString caption = QString::fromUtf8(EdicionEntries[i]);
        if (caption == QLatin1String("-")) {
            m_editMenu->addSeparator();
            continue;
        }
        QAction *entry = m_editMenu->addAction(caption);
        entry->setObjectName(QStringLiteral("SubMnuEdicion_%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] { edicionMenu(i); });
    }
    m_viewMenu = menuBar()->addMenu(QStringLiteral("&Ver"));
    m_viewMenu->setObjectName(QStringLiteral("MnuVer"));
    m_zoomEntries = new QActionGroup(this);
    m_zoomEntries->setExclusive(true);
    for (int i = 0; i < int(std::size(ZoomEntries)); ++i) {
        QAction *entry = m_viewMenu->addAction(QString::fromUtf8(ZoomEntries[i]));
        entry->setObjectName(QStringLiteral("SubMnuVer_%1").arg(i));
        entry->setCheckable(true);
        m_zoomEntries->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, i] {
            m_views[DesignView]->execWB(BrowserView::ZoomCommand, BrowserView::DontPromptUser, i);
            tickZoomEntry();
        });
    }
    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ayuda->setObjectName(QStringLiteral("MnuAyuda"));
    QAction *about = ayuda->addAction(QStringLiteral("Acerca de"));
    about->setObjectName(QStringLiteral("MnuAcerca"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
    styleMenus();
}

void MainWindow::styleMenus()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    menuBar()->setFont(font);
    const QString sheet =
        QStringLiteral(
            "QMenuBar { background: %1; }"
            "QMenuBar::item:selected { background: %2; border: 1px solid %3;"
            " color: %4; }"
            "QMenu { background: %5; border: 1px solid %6; color: %7; }"
            "QMenu::item:selected { background: %2; border: 1px solid %3; color: %4; }"
            "QMenu::item:disabled { background: %8; }"
            "QMenu::separator { height: 1px; background: palette(mid); margin: 2px 4px; }")
            .arg(menuColor(14215660), menuColor(14073525), menuColor(7021576), menuColor(16646297),
                 menuColor(16777215), menuColor(6956042), menuColor(0), menuColor(15660791));
    menuBar()->setStyleSheet(sheet);
    const QList<QMenu *> menus = menuBar()->findChildren<QMenu *>();
    for (QMenu *menu : menus)
        menu->setFont(font);
}

void MainWindow::place(QWidget *widget, const QRect &twips)
{
    m_places.insert(widget, twips);
    widget->setGeometry(twipsToPixels(twips));
}

QRect MainWindow::placeOf(const QString &objectName) const
{
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        if (it.key()->objectName() == objectName)
            return it.value();
    }
    int count = 0;
    const MainWindowLayout::Place *places = MainWindowLayout::fixedPlaces(&count);
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(places[i].name) == objectName)
            return places[i].twips;
    }
    return {};
}

QSize MainWindow::clientTwips() const
{
    return QSize(pixelsToTwips(m_client->width()), pixelsToTwips(m_client->height()));
}

bool MainWindow::paletteOpen() const
{
    return placeOf(QStringLiteral("BtnSize")).left() > 0;
}

BrowserView *MainWindow::view(int index) const
{
    return m_views.value(index);
}

QString MainWindow::tabMark(int index) const
{
    return m_tabMarks.value(index);
}

QColor MainWindow::tabColor(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index]->backColor() : QColor();
}

void MainWindow::load(const QString &startPath, QWidget *splash)
{
    m_commonDialog->setFlags(3);
    if (startPath.isEmpty()) {
        runToolbarCommand(0);
    } else {
        selectView(DesignView);
        m_fileCommands->openPath(startPath);
        m_views[DesignView]->document()->setDesignMode(QStringLiteral("On"));
    }
    m_source->setText(QString());
    QApplication::processEvents();

    m_palette->setAutoFillBackground(true);
    Colors::setBackColor(m_palette, Colors::colorNumber(palette().color(QPalette::Window)));
    for (FlatButton *button : qAsConst(m_paletteButtons))
        button->setBackColor(PaletteButtonColor);
    QApplication::processEvents();

    m_fontName->estiloValue();
    m_fontName->setText(QStringLiteral("Fuente"));
    m_fontSize->estiloValue();
    m_fontSize->setText(QStringLiteral("Tamaño"));
    for (FlatButton *arrow : m_client->findChildren<FlatButton *>()) {
        if (arrow->objectName().startsWith(QLatin1String("BtnAbreCombo")))
            arrow->setBackColor(ArrowButtonColor);
    }
    // Listing the names is quick; each picture is drawn when its entry first shows.
    m_fontList->fillLater();
    tickZoomEntry();

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    activateWindow();
    m_views[DesignView]->setFocus();
    if (splash)
        splash->close();
}

void MainWindow::tickZoomEntry()
{
    QVariant level;
    m_views[DesignView]->execWB(BrowserView::ZoomCommand, BrowserView::DontPromptUser, {}, &level);
    const QList<QAction *> entries = m_zoomEntries->actions();
    if (QAction *entry = entries.value(level.toInt()))
        entry->setChecked(true);
}

void MainWindow::runToolbarCommand(int index)
{
    selectView(DesignView);
    Document *document = m_views[DesignView]->document();
    switch (index) {
    case 0:
        m_fileCommands->newPage();
        return;
    case 1:
        m_fileCommands->open();
        return;
    case 2:
        m_fileCommands->save();
        return;
    case 3:
        m_fileCommands->print();
        return;
    case 34:
        m_fileCommands->printPreview();
        return;
    case 39:
        m_fileCommands->externalPreview();
        return;
    case 40:
        m_fileCommands->upload();
        return;
    case 8:
        runColorCommand(QStringLiteral("BackColor"));
        return;
    case 9:
        runColorCommand(QStringLiteral("ForeColor"));
        return;
    case 30:
        if (document)
            document->execCommand(QStringLiteral("CreateLink"), true);
        return;
    case 32:
        if (document)
            document->execCommand(QStringLiteral("InsertImage"), true);
        return;
    case 35:
        showFindWindow();
        return;
    case 29:
        insertBookmark();
        return;
    case 41:
        insertTable();
        return;
    default:
        break;
    }
    const QString command = ToolbarButtons::plainEngineCommand(index);
    if (document && !command.isEmpty())
        document->execCommand(command, false, ToolbarButtons::plainEngineValue(index));
}

void MainWindow::runColorCommand(const QString &command)
{
    Document *document = m_views[DesignView]->document();
    if (!document || !m_commonDialog->showColor(this))
        return;
    document->execCommand(command, false, Colors::colorNumber(m_commonDialog->color()));
}

void MainWindow::insertBookmark()
{
    Document *document = m_views[DesignView]->document();
    if (!document)
        return;
    QStringList names;
    for (const Element &anchor : document->anchors().value())
        names << document->memberText(anchor, QStringLiteral("Name")).value();
    BookmarkDialog dialog(document->selectionText().value(), names, this);
    dialog.exec();
    document->execCommand(QStringLiteral("CreateBookmark"), true, dialog.bookmarkName().toLower());
}

void MainWindow::insertTable()
{
    Document *document = m_views[DesignView]->document();
    auto *button = qobject_cast<ToolbarButton *>(m_toolbarButtons.value(41));
    InsertTableDialog dialog(button ? button->icon() : QPixmap(), this);
    if (!document || dialog.exec() != QDialog::Accepted || !dialog.acceptedRequest())
        return;
    const Result<Element> table = document->createElement(QStringLiteral("table"));
    if (!table)
        return;
    const QList<QPair<QString, QString>> attributes = InsertTableDialog::tableAttributes();
    for (const auto &attribute : attributes)
        document->setMember(*table, attribute.first, attribute.second);
    document->setMember(*table, QStringLiteral("innerHTML"),
                        InsertTableDialog::bodyMarkup(*dialog.acceptedRequest()));
    // The table goes last into the element that has the focus; an element that holds no
    // content (a form control, say) hands it to the body.
    Element target = document->activeElement().value();
    const QString tag = document->memberText(target, QStringLiteral("tagName")).value();
    static const QStringList holdsNothing{QStringLiteral("INPUT"),  QStringLiteral("TEXTAREA"),
                                          QStringLiteral("SELECT"), QStringLiteral("BUTTON"),
                                          QStringLiteral("IMG"),    QStringLiteral("IFRAME"),
                                          QStringLiteral("HTML"),   QString()};
    if (target.isNull() || holdsNothing.contains(tag))
        target = document->body().value();
    document->insertBefore(target, *table);
}

void MainWindow::showFindWindow()
{
    if (!m_findWindow)
        m_findWindow = new FindWindow(m_views[DesignView], this);
    m_findWindow->show();
    m_findWindow->raise();
    m_findWindow->activateWindow();
}

void MainWindow::edicionMenu(int index)
{
    selectView(DesignView);
    switch (index) {
    case 0:
        runToolbarCommand(26);
        break;
    case 1:
        runToolbarCommand(27);
        break;
    case 2:
        runToolbarCommand(28);
        break;
    case 4:
        runToolbarCommand(10);
        break;
    case 5:
        deleteSelection();
        break;
    case 7:
        if (!dispatchProperties())
            runToolbarCommand(33);
        break;
    default:
        break;
    }
}

void MainWindow::deleteSelection()
{
    // What the Delete key and a space do: the selection gives way to one space.
    Document *document = m_views[DesignView]->document();
    m_views[DesignView]->setFocus();
    if (!document)
        return;
    if (const Result<TextRange> range = document->selectionRange())
        document->setRangeText(*range, QStringLiteral(" "));
}

bool MainWindow::dispatchProperties()
{
    Document *document = m_views[DesignView]->document();
    const Result<Element> source =
        document ? document->eventSourceElement() : Result<Element>::failure(QString());
    if (!source)
        return false;
    m_selectedElement = *source;
    return true;
}

void MainWindow::pageContextMenu(const Element &source, const QPoint &position)
{
    m_selectedElement = source;
    m_editMenu->exec(m_views[DesignView]->mapToGlobal(position));
}

void MainWindow::chooseFontSize(int index)
{
    selectView(DesignView);
    Document *document = m_views[DesignView]->document();
    if (!document)
        return;
    if (index <= 0) {
        document->execCommand(QStringLiteral("RemoveFormat"));
        return;
    }
    if (document->execCommand(QStringLiteral("FontSize"), false, index))
        m_fontSize->setText(m_sizeList->itemText(index));
}

void MainWindow::chooseFontName(const QString &name)
{
    selectView(DesignView);
    m_fontName->setText(name);
    if (Document *document = m_views[DesignView]->document())
        document->execCommand(QStringLiteral("FontName"), false, FontListModel::familyOf(name));
}

void MainWindow::selectView(int index)
{
    if (index < 0 || index >= m_tabs.size() || m_tabMarks[index] == QLatin1String("Z0"))
        return;
    m_tabs[0]->lower();
    m_tabs[2]->lower();
    m_tabs[index]->raise();
    if (!copyForView(index))
        return;
    for (int tab = 0; tab < m_tabs.size(); ++tab) {
        m_tabs[tab]->setBackColor(tab == index ? ActiveTabColor : TabColor);
        if (tab != index)
            m_tabMarks[tab] = QStringLiteral("Z1");
    }
    m_viewWidgets[index]->raise();
}

bool MainWindow::copyForView(int index)
{
    Document *design = m_views[DesignView]->document();
    if (!design)
        return false;
    switch (index) {
    case DesignView:
        m_tabMarks[DesignView] = QStringLiteral("Z0");
        m_tabMarks[SourceView] = QStringLiteral("Z1");
        return designFromSource(design);
    case SourceView:
        m_tabMarks[SourceView] = QStringLiteral("Z0");
        m_tabMarks[DesignView] = QStringLiteral("Z1");
        return sourceFromDesign(design);
    default: {
        Document *preview = m_views[PreviewView]->document();
        if (!preview || !preview->writeDocument(QString()))
            return false;
        if (m_tabMarks[DesignView] == QLatin1String("Z0") && !sourceFromDesign(design))
            return false;
        if (!designFromSource(design))
            return false;
        const Result<QString> markup = design->outerHtml();
        // Written into the preview's own page, so that the page's relative addresses still
        // hold. It is not reloaded afterwards: that would show the file on disk instead.
        return markup && preview->writeDocument(*markup);
    }
    }
}

bool MainWindow::sourceFromDesign(Document *design)
{
    const Result<QString> markup = design->outerHtml();
    if (!markup)
        return false;
    m_source->setText(*markup);
    m_source->setModified(false);
    return true;
}

bool MainWindow::designFromSource(Document *design)
{
    // Text the user has not touched is the design page's own markup: giving it back would
    // change nothing but the page's changed flag.
    if (!m_source->isModified())
        return true;
    if (!design->replaceDocumentElement(m_source->text()))
        return false;
    m_source->setModified(false);
    return true;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutClientArea();
}

void MainWindow::layoutClientArea()
{
    if (!m_client)
        return;
    const QRect handle = placeOf(QStringLiteral("BtnSize"));
    const QRect panel = placeOf(QStringLiteral("Picture2"));
    const MainWindowLayout::ResizeResult layout =
        MainWindowLayout::resize(clientTwips(), handle.left(), handle.width(), panel.width());
    if (layout.views.width() > 0 && layout.views.height() > 0) {
        for (QWidget *view : qAsConst(m_viewWidgets))
            place(view, layout.views);
    }
    for (SeparatorLine *line : qAsConst(m_lines)) {
        if (line->isVertical())
            continue;
        QRect twips = m_places.value(line);
        twips.setWidth(layout.lineWidth);
        if (line->objectName() == QLatin1String("UserControl11_2"))
            twips.moveTop(layout.lowerLineTop);
        place(line, twips);
    }
    QRect status = m_places.value(m_status);
    status.moveTop(layout.statusTop);
    m_places.insert(m_status, status);
    m_status->move(twipsToPixels(status).topLeft());
    if (layout.paletteHeight > 0) {
        QRect twips = panel;
        twips.setHeight(layout.paletteHeight);
        place(m_palette, twips);
    }
}

void MainWindow::toggleSize()
{
    QRect handle = placeOf(QStringLiteral("BtnSize"));
    QRect panel = placeOf(QStringLiteral("Picture2"));
    if (handle.left() > 0) {
        panel.setWidth(0);
        handle.moveLeft(-50);
        m_sizeButton->setShape(1);
        m_sizeButton->setCaption(QStringLiteral("4"));
    } else {
        panel.setWidth(MainWindowLayout::PaletteOpenWidth);
        handle.moveLeft(MainWindowLayout::PaletteOpenWidth);
        m_sizeButton->setShape(2);
        m_sizeButton->setCaption(QStringLiteral("3"));
    }
    place(m_palette, panel);
    place(m_sizeButton, handle);
    layoutClientArea();
}

void MainWindow::documentComplete(int index)
{
    Document *document = m_views[DesignView]->document();
    if (!document)
        return;
    // A page that has just come into the design view takes typing at once.
    if (index == DesignView && m_views[DesignView]->isVisible()) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == this || !focus->isVisible() ||
            m_viewWidgets.contains(focus->parentWidget())) {
            m_views[DesignView]->setFocus();
            if (const Result<Element> body = document->body())
                document->placeCaret(*body, true);
        }
    }
    QApplication::processEvents();
    const Result<QString> title = document->title();
    if (title && title->isEmpty() && !m_fileCommands->newPageName().isEmpty()) {
        // Naming the page is ours, not the user's change.
        const bool wasModified = document->isModified().value();
        document->setTitle(m_fileCommands->newPageName());
        document->setModified(wasModified);
    }
}

void MainWindow::downloadComplete(int)
{
    Document *document = m_views[DesignView]->document();
    if (document && document->designMode() == QLatin1String("Off"))
        selectView(PreviewView);
}

void MainWindow::statusTextChange(int index, const QString &text)
{
    if (index != DesignView)
        return;
    m_status->setText(text);
    m_status->adjustSize();
}

void MainWindow::titleChange(int index, const QString &title)
{
    if (index != DesignView)
        return;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zarvela") : title);
}

void MainWindow::showAbout()
{
    m_about = AboutWindow::showSingle(this, m_paths);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Edits still in the source view count as the page's.
    selectView(DesignView);
    if (m_fileCommands->settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

} // namespace zarvela
