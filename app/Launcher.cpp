// The main window's handlers of the pointing program launcher: the launch
// request of the menu item and of the button, and the path panel.

#include "app/LauncherTexts.h"
#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "platform/Platform.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

namespace orvane {

namespace {

// The pointing program, while it runs, has a top-level window of this title.
const QString kPointingWindowTitle = QStringLiteral("Rotaview");

// Hands every mouse button press on a control to a handler and lets the
// control go on with it; a second press of a double click is a press too.
class MouseDownFilter : public QObject {
public:
    MouseDownFilter(QWidget& control, std::function<void(Qt::MouseButton)> handler)
        : QObject(&control), handler_(std::move(handler))
    {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            handler_(static_cast<QMouseEvent*>(event)->button());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton)> handler_;
};

}  // namespace

void TForm1::connectLauncher()
{
    connect(MenuRotaview, &QAction::triggered, this, &TForm1::MenuRotaviewClick);
    connect(BitBtnRotaview, &QPushButton::clicked, this, &TForm1::BitBtnRotaviewClick);
    new MouseDownFilter(*BitBtnRotaview, [this](Qt::MouseButton button) { BitBtnRotaviewMouseDown(button); });
    connect(ButtonParcourirRotaview, &QPushButton::clicked, this, &TForm1::ButtonParcourirRotaviewClick);
    connect(ButtonOKRotaview, &QPushButton::clicked, this, &TForm1::ButtonOKRotaviewClick);
    connect(ButtonAnnuler, &QPushButton::clicked, this, &TForm1::ButtonAnnulerClick);
}

void TForm1::MenuRotaviewClick()
{
    LaunchRequest(LaunchControl::Menu);
}

void TForm1::BitBtnRotaviewClick()
{
    LaunchRequest(LaunchControl::Button);
}

void TForm1::LaunchRequest(LaunchControl control)
{
    // A request made while the path panel is open for a launch starts at
    // once, with whatever path is stored by then.
    if (!pointingProgram_.LaunchPending()) {
        if (platform_.topLevelWindowExists(kPointingWindowTitle)) {
            platform_.showMessage(this, MessageIcon::Error, texts::kRotaviewRunningMessage.in(language_.LanguageCode()),
                                  MessageButtons::Ok);
            return;
        }
        // A client already follows the azimuth: nothing to start.
        if (publication_.DdeConversationOpen())
            return;
        if (pointingProgram_.RotaviewPath().isEmpty()) {
            PanelRotaview->show();
            PanelRotaview->raise();
            pointingProgram_.setLaunchPending(true);
            if (control == LaunchControl::Button)
                EditRotaviewpath->setFocus();
            return;
        }
    }

    pointingProgram_.setLaunchPending(false);
    // An empty path is a failed start; the shell is never asked to open nothing.
    const bool started = !pointingProgram_.RotaviewPath().isEmpty() && platform_.shellOpen(pointingProgram_.RotaviewPath());
    if (started) {
        // The program reads the azimuth as soon as it links up.
        PublishAzimuth();
        return;
    }
    const QString tried = pointingProgram_.RotaviewPath().isEmpty() ? QString::fromUtf16(texts::kRotaviewUnnamedFile) : pointingProgram_.RotaviewPath();
    platform_.showMessage(this, MessageIcon::Error, texts::kRotaviewFailedMessage.in(language_.LanguageCode()).arg(tried),
                          MessageButtons::Ok);
    // A path that does not start is not kept, nor saved with the settings.
    pointingProgram_.setRotaviewPath(QString());
    EditRotaviewpath->clear();
}

void TForm1::BitBtnRotaviewMouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    EditRotaviewpath->setText(pointingProgram_.RotaviewPath());
    PanelRotaview->show();
    PanelRotaview->raise();
    EditRotaviewpath->setFocus();
    pointingProgram_.setLaunchPending(true);
}

void TForm1::ButtonParcourirRotaviewClick()
{
    const QString picked = platform_.getOpenFileName(this, QString(), OpenDialogRotaview.InitialDir, QString());
    if (picked.isEmpty())
        return;
    pointingProgram_.setRotaviewPath(picked);
    EditRotaviewpath->setText(picked);
}

void TForm1::ButtonOKRotaviewClick()
{
    const QString typed = EditRotaviewpath->text();
    if (typed.isEmpty())
        return;
    if (typed != pointingProgram_.RotaviewPath()) {
        pointingProgram_.setRotaviewPath(typed);
        PanelRotaview->hide();
        if (pointingProgram_.LaunchPending())
            MenuRotaviewClick();
        return;
    }
    // The path stands as it was (or Browse has stored it already): the
    // panel closes and nothing starts.
    pointingProgram_.setLaunchPending(false);
    PanelRotaview->hide();
}

void TForm1::ButtonAnnulerClick()
{
    pointingProgram_.setLaunchPending(false);
    PanelRotaview->hide();
}

}  // namespace orvane
