/*
 * Shows the findings of a page check in a list and turns the user's choices into signals; the
 * checking itself is left to whoever receives them. A check passes through showChecking, which
 * empties the list and shows the progress bar, and then through showResult, showFailure or
 * showOutdated, which hide it again. m_findings and the rows of the list change together: each row
 * carries its index into m_findings, and currentFinding follows it back to the finding for both
 * the signals and the state of the mend button.
 */
#include "mainwindow/pagecheckpanel.h"

#include "pagecheck/pagechecker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zarvela {

namespace {

const char *const Title = "Comprobar la página";

enum Column { KindColumn, LineColumn, ColumnColumn, TextColumn, TagColumn };

QTreeWidgetItem *itemOf(const PageFinding &finding, int row)
{
    auto *item = new QTreeWidgetItem;
    item->setText(KindColumn, finding.kindText());
    item->setText(LineColumn, finding.line > 0 ? QString::number(finding.line) : QString());
    item->setText(ColumnColumn, finding.column > 0 ? QString::number(finding.column) : QString());
    item->setText(TextColumn, finding.text);
    item->setText(TagColumn, finding.startTag);
    // The tooltip gives the whole text where the column is too narrow for it.
    item->setToolTip(TextColumn, finding.text);
    item->setToolTip(TagColumn, finding.startTag);
    // This must be the finding's position in m_findings, since currentFinding reads it back as an
    // index.
    item->setData(KindColumn, Qt::UserRole, row);
    item->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(ColumnColumn, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

PageCheckPanel::PageCheckPanel(QWidget *window)
    : QDialog(window)
{
    setObjectName(QStringLiteral("FrmComprobar"));
    setWindowTitle(QString::fromUtf8(Title));
    setModal(false);
    buildControls();
    resize(760, 320);
}

void PageCheckPanel::buildControls()
{
    auto *levelLabel = new QLabel(QStringLiteral("&Nivel de accesibilidad:"), this);
    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("CmbNivel"));
    // The levels go in without gaps and in order, so an item's index is its level less
    // MinimumLevel; the restoring below counts on that.
    for (int level = PageChecker::MinimumLevel; level <= PageChecker::MaximumLevel; ++level)
        m_level->addItem(QString::number(level), level);
    levelLabel->setBuddy(m_level);
    const int stored = QSettings().value(QLatin1String(LevelKey), 1).toInt();
    // The settings may hold a value out of range. With levels 1 to 3, a stored 9 becomes 3 and
    // selects index 2, while text that is no number reads as 0, becomes 1 and selects index 0.
    m_level->setCurrentIndex(qBound(PageChecker::MinimumLevel, stored, PageChecker::MaximumLevel) -
                             PageChecker::MinimumLevel);
    // The activated signal comes from the user's choice alone, not from setCurrentIndex, so
    // restoring the level starts no check. It also comes when the same level is picked again,
    // which checks the page again.
    connect(m_level, &QComboBox::activated, this, &PageCheckPanel::chooseLevel);

    m_progress = new QProgressBar(this);
    // An empty range makes the bar a busy indicator, as nothing here tells how far a check has
    // got.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Comprobando la página"));
    // Hidden explicitly, or the bar would appear along with the panel before any check has begun.
    m_progress->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(levelLabel);
    top->addWidget(m_level);
    top->addStretch();
    top->addWidget(m_progress);

    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("LstHallazgos"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Línea"),
                             QStringLiteral("Columna"), QStringLiteral("Descripción"),
                             QStringLiteral("Elemento")});
    m_view->header()->setStretchLastSection(true);
    m_view->setColumnWidth(TextColumn, 380);
    connect(m_view, &QTreeWidget::itemActivated, this, [this] {
        if (const PageFinding *finding = currentFinding())
            Q_EMIT findingActivated(*finding);
    });
    // updateButtons uses m_mend, which is made further down; the list is still empty here, so the
    // signal cannot come before the button exists.
    connect(m_view, &QTreeWidget::currentItemChanged, this, &PageCheckPanel::updateButtons);

    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    // Plain text shows any markup quoted in a message as it is written instead of rendering it.
    m_message->setTextFormat(Qt::PlainText);
    m_message->hide();

    auto *buttons = new QDialogButtonBox(this);
    m_mend = buttons->addButton(QStringLiteral("Co&rregir…"), QDialogButtonBox::ActionRole);
    m_mend->setObjectName(QStringLiteral("BtnCorregir"));
    m_check =
        buttons->addButton(QStringLiteral("&Comprobar de nuevo"), QDialogButtonBox::ActionRole);
    m_check->setObjectName(QStringLiteral("BtnComprobar"));
    buttons->addButton(QStringLiteral("Ce&rrar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(m_check, &QPushButton::clicked, this, &PageCheckPanel::checkRequested);
    connect(m_mend, &QPushButton::clicked, this, [this] {
        if (const PageFinding *finding = currentFinding(); finding && isMendable(*finding))
            Q_EMIT mendRequested(*finding);
    });
    // Enter on a finding shows it rather than pressing a button.
    for (QPushButton *button : {m_mend, m_check})
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    // Nothing is selected yet, so this leaves the mend button disabled.
    updateButtons();
}

int PageCheckPanel::level() const
{
    return m_level->currentData().toInt();
}

void PageCheckPanel::setLevel(int level)
{
    const int index = m_level->findData(level);
    // A level the list does not offer gives index -1 and is ignored; the level already chosen
    // neither writes the settings nor asks for a check.
    if (index < 0 || index == m_level->currentIndex())
        return;
    m_level->setCurrentIndex(index);
    // Called by hand because setCurrentIndex does not emit activated; the new level is stored and
    // checked just as if the user had picked it.
    chooseLevel();
}

void PageCheckPanel::chooseLevel()
{
    QSettings().setValue(QLatin1String(LevelKey), level());
    Q_EMIT checkRequested();
}

void PageCheckPanel::setStatus(const QString &title, const QString &message)
{
    setWindowTitle(title);
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void PageCheckPanel::showChecking()
{
    // Emptied before the rows go, so that a row still current in between leads to no finding.
    m_findings.clear();
    m_view->clear();
    m_progress->show();
    setStatus(QStringLiteral("%1 — comprobando…").arg(QString::fromUtf8(Title)), QString());
    updateButtons();
}

void PageCheckPanel::showResult(const PageCheckResult &result)
{
    m_progress->hide();
    // Replaced before the rows are built: making the first row current below calls updateButtons,
    // which already looks the finding up here.
    m_findings = result.findings;
    m_view->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_findings.size());
    for (int row = 0; row < m_findings.size(); ++row)
        items.append(itemOf(m_findings[row], row));
    m_view->addTopLevelItems(items);
    if (!items.isEmpty())
        m_view->setCurrentItem(items.first());
    const QString counts = result.countsText();
    // A failure keeps its own message, so the empty list that comes with it is not taken for a
    // page with nothing to mend.
    QString message = result.failure;
    if (message.isEmpty() && m_findings.isEmpty())
        message = QStringLiteral("No se ha encontrado nada que corregir.");
    setStatus(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(Title), counts), message);
    // Needed when there are no findings: no row is made current then, and the mend button must
    // still be turned off.
    updateButtons();
}

void PageCheckPanel::showFailure(const QString &message)
{
    // A result with no findings goes the usual way, which also hides the progress and empties the
    // list.
    PageCheckResult result;
    result.failure = message;
    showResult(result);
}

void PageCheckPanel::showOutdated()
{
    m_progress->hide();
    m_findings.clear();
    m_view->clear();
    setStatus(QString::fromUtf8(Title),
              QStringLiteral("La página ha cambiado: pulse «Comprobar de nuevo»."));
    updateButtons();
}

bool PageCheckPanel::isChecking() const
{
    // Asks whether the bar itself was hidden; isVisible would also be false while the panel is not
    // on screen, even in the middle of a check.
    return !m_progress->isHidden();
}

bool PageCheckPanel::isMendable(const PageFinding &finding)
{
    // A negative index names no element, so there is no dialog to open.
    if (finding.tagIndex < 0)
        return false;
    const bool picture =
        finding.key == "IMG_MISSING_ALT" && finding.tagName == QLatin1String("img");
    const bool imageButton =
        finding.key == "IMG_BUTTON_MISSING_ALT" && finding.tagName == QLatin1String("input");
    // The key is matched by its beginning, so variants with something added after it count too,
    // but only on these three form controls. The tag names must be in lower case to match.
    const bool control =
        finding.key.startsWith("ASSOCIATE_LABELS_EXPLICITLY") &&
        (finding.tagName == QLatin1String("input") || finding.tagName == QLatin1String("select") ||
         finding.tagName == QLatin1String("textarea"));
    return picture || imageButton || control;
}

// The pointer leads into m_findings and holds only until that list is cleared or replaced.
const PageFinding *PageCheckPanel::currentFinding() const
{
    const QTreeWidgetItem *item = m_view->currentItem();
    const int row = item ? item->data(KindColumn, Qt::UserRole).toInt() : -1;
    return row >= 0 && row < m_findings.size() ? &m_findings[row] : nullptr;
}

void PageCheckPanel::updateButtons()
{
    const PageFinding *finding = currentFinding();
    m_mend->setEnabled(finding && isMendable(*finding));
}

} // namespace zarvela
