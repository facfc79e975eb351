/*
 * Builds a frameless window's own title band: a coloured strip with the drawn icon, a bold caption
 * and the close and minimise buttons, all children of the window. The band, the icon label and the
 * caption share one BandDragger, an event filter owned by the window, so a left-button press on
 * any of them starts a move. The buttons carry no filter, so their clicks reach them. AppIcon
 * supplies both the window icon and the pixmap in the band.
 */
#include "WindowHeader.h"

#include "QtText.h"
#include "WindowTexts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>
#include <QWindow>

namespace qingtan {
namespace {

// Height of the band; the icon, the caption and the buttons all sit at y 4 within it.
constexpr int kBandHeight = 30;

// Moves the window when the band is dragged: through the window manager where there is one, by hand otherwise.
class BandDragger : public QObject {
public:
    explicit BandDragger(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) {
                break;
            }
            // The offset is where in the window the pointer grabbed; e.g. pointer at (300, 120) on
            // a window at (250, 100) gives (50, 20), and a later move to (400, 200) puts the
            // window at (350, 180).
            m_grabOffset = press->globalPosition().toPoint() - m_window.pos();
            // startSystemMove gives the drag to the window manager; with no native window, or when
            // it refuses, the filter moves the window itself on each MouseMove until the button is
            // released.
            m_movingByHand = !(m_window.windowHandle() && m_window.windowHandle()->startSystemMove());
            // The press is consumed, so the band or label under it never sees it.
            return true;
        }
        case QEvent::MouseMove:
            if (m_movingByHand) {
                m_window.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_grabOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_movingByHand = false;
            break;
        default:
            break;
        }
        // Everything else passes on unchanged, including presses of other buttons and moves while
        // the window manager carries the drag.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
    QPoint m_grabOffset;
    bool m_movingByHand = false;
};

// A 24 by 22 button at y 4, placed by its left edge x, which callers measure back from the
// window's right edge.
QToolButton* makeBandButton(QWidget& window, std::string_view name, const QString& text, const QString& tip, int x) {
    auto* button = new QToolButton(&window);
    button->setObjectName(names::Q(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // the keyboard stays with the window's own controls
    button->setGeometry(x, 4, 24, 22);
    return button;
}

} // namespace

// Painted at 64 pixels; the icon scales it down where smaller sizes are asked for, such as the
// 24-pixel frame label.
QIcon AppIcon() {
    // Drawn from shapes, not a glyph: loading a font just for the icon would delay the first window.
    constexpr int kSize = 64;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2E, 0x7D, 0x32));
    // Inset by half a pixel so the antialiased rim of the disc is not cut off at the pixmap's
    // edge.
    painter.drawEllipse(QRectF(0.5, 0.5, kSize - 1.0, kSize - 1.0));
    QPen tick(Qt::white, kSize / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    painter.setBrush(Qt::NoBrush);
    // The tick's three points are fractions of kSize, so a different size scales the whole
    // drawing.
    painter.drawPolyline(QPolygonF({QPointF(kSize * 0.27, kSize * 0.52), QPointF(kSize * 0.44, kSize * 0.69),
                                    QPointF(kSize * 0.74, kSize * 0.35)}));
    painter.end();
    return QIcon(picture);
}

// The window must already have its size: the band's width, the caption's width and the button
// positions are all taken from window.width() here and do not follow a later resize.
void AddWindowHeader(QWidget& window, std::string_view frameName, const QString& title, bool minimisable) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setWindowTitle(title); // still the window's name for the task bar and the window manager's lists
    const QIcon icon = AppIcon();
    window.setWindowIcon(icon);

    auto* band = new QWidget(&window);
    band->setGeometry(0, 0, window.width(), kBandHeight);
    band->setAutoFillBackground(true);
    QPalette bandColours = band->palette();
    bandColours.setColor(QPalette::Window, QColor(0xE3, 0xEE, 0xE0));
    band->setPalette(bandColours);
    // One filter serves the band, the icon and the caption; the window is its parent and deletes
    // it.
    auto* dragger = new BandDragger(window);
    band->installEventFilter(dragger);

    auto* frame = new QLabel(&window);
    frame->setObjectName(names::Q(frameName));
    frame->setGeometry(4, 4, 24, 24);
    frame->setPixmap(icon.pixmap(24, 24));
    frame->setAccessibleName(title);
    frame->installEventFilter(dragger);

    // Room kept at the right for the buttons, 30 for close alone and 56 with minimise; e.g. a
    // 500-wide window without minimise gets a caption from x 34 that is 500 - 38 - 30 = 432 wide.
    const int buttonsWidth = minimisable ? 56 : 30;
    auto* caption = new QLabel(title, &window);
    caption->setGeometry(34, 4, window.width() - 38 - buttonsWidth, 24);
    // Plain text, so a title with angle brackets or ampersands shows as written and is never read
    // as rich text.
    caption->setTextFormat(Qt::PlainText);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    caption->installEventFilter(dragger);

    // Close starts 28 from the right edge, so its 24-pixel width ends 4 before it; minimise starts
    // 26 further left.
    auto* close = makeBandButton(window, names::kCloseButton.name, QStringLiteral("×"), FromWide(CloseWindowTip()),
                                 window.width() - 28);
    // The click calls the window's own close(), so close events and WA_DeleteOnClose behave as
    // with any other close.
    QObject::connect(close, &QToolButton::clicked, &window, &QWidget::close);
    if (minimisable) {
        auto* minimise = makeBandButton(window, names::kMinimiseButton.name, QStringLiteral("–"),
                                        FromWide(MinimiseWindowTip()), window.width() - 54);
        QObject::connect(minimise, &QToolButton::clicked, &window, &QWidget::showMinimized);
    }
}

} // namespace qingtan
