// How long the font name list takes on this machine, for how many fonts.
//
//   zarvela_fontlistbench [--picture FILE]
//
// Prints one line per figure; --picture also saves a picture of the open list as a PNG.
// The fonts measured are the machine's screen fonts. To measure with more fonts without
// installing them, point fontconfig at a configuration that adds a folder of them:
//   FONTCONFIG_FILE=/path/to/fonts.conf zarvela_fontlistbench

#include "controls/fontlist.h"
#include "controls/fontlistmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFrame>
#include <QListView>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 5;

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The median of `rounds` runs of `work`, in milliseconds.
template <typename Work> double median(int rounds, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(milliseconds(timer));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int drawAll(const zarvela::FontListModel &model)
{
    int drawn = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        drawn += model.picture(row).isNull() ? 0 : 1;
    return drawn;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString pictureFile;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--picture"));
    if (at > 0 && at + 1 < arguments.size())
        pictureFile = arguments.at(at + 1);

    // The first listing also fills the font database; any first text drawn pays that too.
    QElapsedTimer timer;
    timer.start();
    const int fonts = int(QFontDatabase::families().size());
    const double firstListing = milliseconds(timer);
    std::printf("fonts: %d\n", fonts);
    std::printf("first listing, font database filled on the way: %.2f ms\n", firstListing);

    const double listing = median(Rounds, [] {
        zarvela::FontListModel model;
        model.fill();
    });
    std::printf("listing the names into the list: %.3f ms\n", listing);

    // Opening the list draws the pictures of the entries in view only.
    QWidget window;
    window.resize(400, 300);
    zarvela::FontList list(&window);
    list.setGeometry(20, 30, 249, 22);
    list.hide();
    window.show();
    QApplication::processEvents();
    list.fill();
    timer.restart();
    list.showPopup();
    const QPixmap shown = list.popup()->grab();
    const double opening = milliseconds(timer);
    int drawnOnOpening = 0;
    for (int row = 0; row < list.count(); ++row)
        drawnOnOpening += list.model()->hasPicture(row) ? 1 : 0;
    std::printf("opening the list: %.2f ms, %d pictures drawn\n", opening, drawnOnOpening);
    if (!pictureFile.isEmpty()) {
        const bool saved = shown.save(pictureFile, "PNG");
        std::printf("picture of the open list: %s%s\n", qPrintable(pictureFile),
                    saved ? "" : " (could not be saved)");
    }
    list.hidePopup();

    // Drawing every picture: the first time loads each font, later times find it loaded.
    zarvela::FontListModel first;
    first.fill();
    timer.restart();
    const int drawn = drawAll(first);
    const double firstDrawing = milliseconds(timer);
    std::printf("drawing all %d pictures, fonts loaded on the way: %.2f ms (%.3f ms each)\n", drawn,
                firstDrawing, drawn ? firstDrawing / drawn : 0.0);
    const double drawing = median(Rounds, [] {
        zarvela::FontListModel model;
        model.fill();
        drawAll(model);
    });
    std::printf("drawing all %d pictures again: %.2f ms (%.3f ms each)\n", drawn, drawing,
                drawn ? drawing / drawn : 0.0);
    return 0;
}
