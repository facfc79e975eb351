#pragma once

#include "MainWindowLogic.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qingtan {

// The creator's own words and exceptions: a list, an edit field with a kind chooser to add one, and removal of the
// selected one, each through the window logic, which saves the file and says what became of it. Modal, owned by
// the main window; Esc and 关闭 close it.
class OwnWordsDialog : public QDialog {
    Q_OBJECT
public:
    OwnWordsDialog(QWidget* owner, MainWindowLogic& logic);

    // The main window's status text, repeated here, where the creator looks while the dialog is open.
    void showStatus(const AnsiText& text, ColorRef colour);

private:
    void fillList();
    void addEntry();
    void removeEntry();

    MainWindowLogic& m_logic;
    std::vector<OwnEntry> m_entries; // as the list shows them, row by row
    QListWidget* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_removeButton = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace qingtan
