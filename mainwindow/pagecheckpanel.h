#pragma once

#include "pagecheck/pagefinding.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace zarvela {

/// The window that shows what checking the page found, beside the main window: each
/// finding's kind, line, column, text and the start tag it names, the counts by kind in its
/// title, and the accessibility level to check at (remembered in the settings).
class PageCheckPanel : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *LevelKey = "comprobacion/nivelAccesibilidad";

    explicit PageCheckPanel(QWidget *window);

    /// 1–3, as chosen; the last choice, or 1 the first time.
    int level() const;
    void setLevel(int level);

    /// A check has begun: the findings go, the progress shows.
    void showChecking();
    void showResult(const PageCheckResult &result);
    /// The check could not be made; `message` says why, in Spanish.
    void showFailure(const QString &message);
    /// The page the findings were for is no longer the design page's.
    void showOutdated();

    bool isChecking() const;
    const QList<PageFinding> &findings() const { return m_findings; }
    QTreeWidget *findingsView() const { return m_view; }

    /// Whether the finding has a plain way to mend: a dialog of the element it names.
    static bool isMendable(const PageFinding &finding);

Q_SIGNALS:
    /// A double-click (or Enter) on a finding.
    void findingActivated(const zarvela::PageFinding &finding);
    void mendRequested(const zarvela::PageFinding &finding);
    void checkRequested();

private:
    void buildControls();
    void chooseLevel();
    void updateButtons();
    const PageFinding *currentFinding() const;
    void setStatus(const QString &title, const QString &message);

    QComboBox *m_level = nullptr;
    QTreeWidget *m_view = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_mend = nullptr;
    QPushButton *m_check = nullptr;
    QList<PageFinding> m_findings;
};

} // namespace zarvela
