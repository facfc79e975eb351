/*
 * Builds a modal dialog that lists the creator's own entries from the window logic and lets the
 * creator add one of a chosen kind or remove the selected one. Each add or remove goes to
 * MainWindowLogic, and fillList then reads the entries again, so m_entries and the list rows stay
 * matched row for row.
 */
#include "OwnWordsDialog.h"

#include "QtText.h"
#include "StatusLine.h"
#include "WindowTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace qingtan {
namespace {

template <typename Widget>
Widget* makeControl(QWidget* parent, const names::Control& control) {
    auto* widget = new Widget(parent);
    widget->setObjectName(names::Q(control));
    return widget;
}

QPushButton* makeButton(QWidget* parent, const names::Control& control, const WideText& text) {
    auto* button = makeControl<QPushButton>(parent, control);
    button->setText(FromWide(text));
    button->setAutoDefault(false); // Enter adds the word in the edit field, whatever button has the focus
    return button;
}

// The kind chooser's rows: the seven categories, then 例外词.
std::optional<Category> kindOfRow(int row) {
    return row < static_cast<int>(kCategoryCount) ? std::optional(kAllCategories[static_cast<std::size_t>(row)])
                                                  : std::nullopt;
}

} // namespace

OwnWordsDialog::OwnWordsDialog(QWidget* owner, MainWindowLogic& logic) : QDialog(owner), m_logic(logic) {
    setObjectName(names::Q(names::kOwnWordsDialog));
    setWindowTitle(FromWide(OwnWordsDialogTitle()));
    setModal(true);
    // A small tool window over the main one: a close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(420, 380);

    m_list = makeControl<QListWidget>(this, names::kOwnEntryList);
    m_edit = makeControl<QLineEdit>(this, names::kOwnEntryEdit);
    m_kind = makeControl<QComboBox>(this, names::kOwnEntryKind);
    // The row order must match kindOfRow: the categories in kAllCategories order first, then the
    // kind without a category last.
    for (const Category category : kAllCategories) {
        m_kind->addItem(FromWide(OwnEntryKind(category)));
    }
    m_kind->addItem(FromWide(OwnEntryKind(std::nullopt)));
    m_kind->setCurrentIndex(static_cast<int>(IndexOf(Category::General))); // the broad category most own words join
    auto* addButton = makeButton(this, names::kAddEntryButton, AddEntryButton());
    m_removeButton = makeButton(this, names::kRemoveEntryButton, RemoveEntryButton());
    auto* closeButton = makeButton(this, names::kCloseDialogButton, CloseDialogButton());
    auto* fileLabel = makeControl<QLabel>(this, names::kOwnWordsFileLabel);
    fileLabel->setText(FromWide(OwnWordsFileLine(m_logic.ownWordsFile())));
    fileLabel->setTextFormat(Qt::PlainText);
    fileLabel->setWordWrap(true);
    // Selectable, so the file's path can be copied from the dialog.
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status = makeControl<QLabel>(this, names::kOwnWordsStatusLabel);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    auto* entryRow = new QGridLayout;
    entryRow->addWidget(new QLabel(FromWide(OwnWordEditLabel()), this), 0, 0);
    entryRow->addWidget(m_edit, 0, 1);
    entryRow->addWidget(addButton, 0, 2);
    entryRow->addWidget(new QLabel(FromWide(OwnWordKindLabel()), this), 1, 0);
    entryRow->addWidget(m_kind, 1, 1);
    entryRow->setColumnStretch(1, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_removeButton);
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton);
    // Top to bottom: list taking the spare height, remove and close buttons, the entry rows,
    // status, then the file line.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttonRow);
    layout->addLayout(entryRow);
    layout->addWidget(m_status);
    layout->addWidget(fileLabel);

    connect(addButton, &QPushButton::clicked, this, &OwnWordsDialog::addEntry);
    // Enter in the edit field adds, the same as the add button.
    connect(m_edit, &QLineEdit::returnPressed, this, &OwnWordsDialog::addEntry);
    connect(m_removeButton, &QPushButton::clicked, this, &OwnWordsDialog::removeEntry);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Remove is enabled only while a row is selected.
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_removeButton->setEnabled(!m_list->selectedItems().isEmpty()); });
    fillList();
    m_edit->setFocus();
}

void OwnWordsDialog::showStatus(const AnsiText& text, ColorRef colour) {
    ShowStatus(*m_status, text, colour);
}

void OwnWordsDialog::fillList() {
    m_entries = m_logic.ownEntries();
    m_list->clear();
    for (const OwnEntry& entry : m_entries) {
        m_list->addItem(FromWide(OwnEntryLine(entry)));
    }
    // A refilled list has no selection, so remove starts disabled.
    m_removeButton->setEnabled(false);
}

void OwnWordsDialog::addEntry() {
    // The kind comes from the chooser's current row and the word from the edit field, as UTF-16
    // text.
    const bool added = m_logic.addOwnEntry({kindOfRow(m_kind->currentIndex()), m_edit->text().toStdU16String()});
    // The list follows the file, which was read again even when the entry was refused.
    fillList();
    // The edit field is emptied only on success, so a refused word stays there to be corrected.
    if (added) {
        m_edit->clear();
    }
}

void OwnWordsDialog::removeEntry() {
    const int row = m_list->currentRow();
    // The current row can outlive its selection, so both are checked, along with the row being
    // inside m_entries.
    if (row < 0 || row >= static_cast<int>(m_entries.size()) || m_list->selectedItems().isEmpty()) {
        return;
    }
    // The stored entry, not the list line, is passed, so the logic receives the kind and word
    // exactly as read.
    m_logic.removeOwnEntry(m_entries[static_cast<std::size_t>(row)]);
    fillList();
}

} // namespace qingtan
