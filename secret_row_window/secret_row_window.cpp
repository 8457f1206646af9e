#include "secret_row_window/secret_row_window.h"

#include "controls/spoken_names.h"
#include "controls/twips.h"
#include "pictures/picture_set.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QWindow>
#include <QMouseEvent>

namespace {

constexpr Qt::WindowFlags SecretRowWindowFlags =
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr int ClientWidthTwips = 3045, ClientHeightTwips = 960;
constexpr int BallLeft = 360, BallStep = 600, BallTop = 225, BallSize = 480;

} // namespace

frmHjälp::frmHjälp(QWidget *mainWindow) : QWidget(mainWindow, SecretRowWindowFlags)
{
    setObjectName("frmHjälp");
    setWindowTitle("              Den hemliga raden");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    for (int i = 1; i <= 4; ++i) {
        auto *ball = new PictureBox(this);
        ball->setObjectName(QStringLiteral("imgHidden(%1)").arg(i));
        ball->move(twipsToPixels(BallLeft + BallStep * (i - 1)), twipsToPixels(BallTop));
        ball->setPicture(pictureSet().balls[0]);
        ball->setAccessibleName(QStringLiteral("Hemlig plats %1").arg(i));
        ball->describe = [ball] { return pictureDescription(identify(ball->picture())); };
        imgHidden[i] = ball;
    }
}

void frmHjälp::showActive()
{
    if (!windowHandle()) {
        // A window without an icon of its own would show the main window's in its caption.
        create();
        windowHandle()->setIcon(QIcon());
    }
    show();
    activateWindow();
}

void frmHjälp::Form_MouseDown()
{
    hide();
}

void frmHjälp::Form_LostFocus()
{
    hide();
}

void frmHjälp::closeEvent(QCloseEvent *event)
{
    discarded = true;
    QWidget::closeEvent(event);
}

void frmHjälp::mousePressEvent(QMouseEvent *event)
{
    // Presses on the four balls stop at the balls; this is the background.
    event->accept();
    Form_MouseDown();
}

bool frmHjälp::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        Form_LostFocus();
    return QWidget::event(event);
}
