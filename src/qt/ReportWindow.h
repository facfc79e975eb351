#pragma once

#include "MainView.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace qingtan {

// Shows a check report beside the main window, under the line that sums it up: not modal, owned by the main window (in
// front of it and destroyed with it), closed by Esc. Deletes itself when closed and runs `onDestroyed` then, which
// empties the check state.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(QWidget* owner, const ShownReport& shown, std::function<void()> onDestroyed);
    ~ReportWindow() override;

    // Replaces the summary and the box's text, for a check made while the window is open.
    void setReport(const ShownReport& shown);

    // Restores the window if minimised and brings it in front, leaving the keyboard focus where it is.
    void bringForward();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeBeside(QWidget* owner);
    void emphasiseFindings();

    QLabel* m_summary;
    QPlainTextEdit* m_reportBox;
    std::function<void()> m_onDestroyed;
};

} // namespace qingtan
