#include "ReportWindow.h"

#include "CheckTexts.h"
#include "QtText.h"
#include "TextUtilities.h"
#include "WindowHeader.h"
#include "WindowTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace qingtan {
namespace {

// 微软雅黑 first; where it is not installed, a CJK family that the platform has.
QStringList reportFontFamilies() {
    return {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Sans CJK")};
}

// The summary line: in view at a glance, red when something was found (or could not be looked for), green when
// nothing was.
const QColor kFoundColour(0xC6, 0x28, 0x28);
const QColor kNothingFoundColour(0x2E, 0x7D, 0x32);
constexpr int kSummaryHeight = 30;

} // namespace

ReportWindow::ReportWindow(QWidget* owner, const ShownReport& shown, std::function<void()> onDestroyed)
    // A dialog of its owner: the window manager keeps it in front of the main window and minimises it with it.
    : QWidget(owner, Qt::Dialog), m_summary(new QLabel(this)), m_reportBox(new QPlainTextEdit(this)),
      m_onDestroyed(std::move(onDestroyed)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 600);
    AddWindowHeader(*this, names::kReportFrame.name, FromWide(ReportWindowTitle()), false);
    placeBeside(owner);

    m_summary->setObjectName(names::Q(names::kReportSummary));
    m_summary->setGeometry(8, 31, 488, kSummaryHeight);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont summaryFont = m_summary->font();
    summaryFont.setFamilies(reportFontFamilies());
    summaryFont.setBold(true);
    summaryFont.setPointSizeF(summaryFont.pointSizeF() * 1.3);
    m_summary->setFont(summaryFont);

    m_reportBox->setObjectName(names::Q(names::kReportBox));
    m_reportBox->setGeometry(2, 31 + kSummaryHeight, 496, 566 - kSummaryHeight);
    // Read and copied, never edited: a key that lands here by mistake changes nothing.
    m_reportBox->setReadOnly(true);
    m_reportBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = m_reportBox->font();
    font.setFamilies(reportFontFamilies());
    m_reportBox->setFont(font);
    setReport(shown);
}

void ReportWindow::placeBeside(QWidget* owner) {
    // Beside the main window when the screen has room, so the title stays in view for the next check.
    move(50, 50);
    if (!owner || !owner->screen()) {
        return;
    }
    const QRect available = owner->screen()->availableGeometry();
    const QPoint besideOwner = owner->frameGeometry().topRight() + QPoint(8, 0);
    if (available.contains(QRect(besideOwner, frameSize()))) {
        move(besideOwner);
    }
}

ReportWindow::~ReportWindow() {
    if (m_onDestroyed) {
        m_onDestroyed();
    }
}

void ReportWindow::setReport(const ShownReport& shown) {
    m_summary->setText(FromWide(shown.summary));
    QPalette palette = m_summary->palette();
    palette.setColor(QPalette::WindowText, shown.attention ? kFoundColour : kNothingFoundColour);
    m_summary->setPalette(palette);

    // The report first and whole, then the details. Its lines end in CR LF; the edit box breaks lines on LF alone.
    QString text = QString::fromStdU16String(AnsiToWide(shown.report) + shown.details);
    text.remove(QLatin1Char('\r'));
    m_reportBox->setPlainText(text);
    emphasiseFindings();
}

// The sections that found something stand out: their heading and the lines up to the empty line that ends the
// section (a category's word line; the places, the variants or the claims), bold in a strong red. Formatting only; the
// text stays the report and its details.
void ReportWindow::emphasiseFindings() {
    const auto asLine = [](QString heading) { return heading.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
    QStringList headings;
    for (const Category category : kAllCategories) {
        headings.append(asLine(QString::fromStdU16String(AnsiToWide(FoundHeading(category)))));
    }
    headings.append(asLine(names::Q(ExactPlacesHeadingUtf8())));
    headings.append(asLine(names::Q(VariantsHeadingUtf8())));
    headings.append(asLine(names::Q(ClaimsHeadingUtf8())));
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(kFoundColour);
    QTextDocument* document = m_reportBox->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!headings.contains(block.text())) {
            continue;
        }
        QTextCursor cursor(block);
        while (block.next().isValid() && !block.next().text().isEmpty()) {
            block = block.next();
        }
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(strong);
    }
}

void ReportWindow::bringForward() {
    // In view again, but the keyboard stays with the main window, where the creator goes on typing titles; a click
    // or the window manager still activates the report as any window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qingtan
