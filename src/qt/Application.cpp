#include "Application.h"

#include "LibraryFiles.h"
#include "MainWindow.h"
#include "QtText.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>

#include <memory>

namespace qingtan {
namespace {

// The update may wait on the network before the main window can appear; this says the program is alive.
std::unique_ptr<QSplashScreen> showSplash() {
    QPixmap picture(360, 110);
    picture.fill(QColor(0xF4, 0xF8, 0xF2));
    {
        QPainter painter(&picture);
        painter.setPen(QColor(0x2E, 0x7D, 0x32));
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        QFont font = painter.font();
        font.setPixelSize(24);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 18, 360, 40), Qt::AlignCenter, FromWide(MainWindowTitle()));
    }
    auto splash = std::make_unique<QSplashScreen>(picture);
    splash->show();
    splash->showMessage(FromWide(UpdatingText()), Qt::AlignHCenter | Qt::AlignBottom, QColor(0x33, 0x33, 0x33));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}

} // namespace

Application::Application(ApplicationSetup setup) : m_setup(std::move(setup)), m_settings(m_setup.directory) {}

Application::~Application() {
    // The window stores the library source and empties the check state on its way out; both must still exist.
    delete m_window;
}

MainWindow& Application::start() {
    // The splash goes up before anything else is built, so the program shows it is alive at once; with the local
    // library there is no server to wait for, and a splash would only delay the window.
    std::unique_ptr<QSplashScreen> splash = m_settings.read() == LocalSourceValue() ? nullptr : showSplash();

    auto* window = new MainWindow({m_setup.directory, m_state, m_settings, m_setup.openFile}, m_confirmation);
    m_window = window;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    window->logic().onMainWindowCreated(m_setup.updateLibrary);
    QGuiApplication::restoreOverrideCursor();

    window->show();
    // Not QSplashScreen::finish: it processes events while waiting, and a close arriving then would end the window
    // before the event loop runs, leaving a program without windows that never quits.
    if (splash) {
        splash->close();
    }
    return *window;
}

MainWindow* Application::mainWindow() const {
    return m_window;
}

int Application::run() {
    start();
    return QApplication::exec();
}

} // namespace qingtan
