#include "secret_row_window/secret_row_window.h"

#include "controls/spoken_names.h"
#include "controls/twips.h"
#include "pictures/picture_set.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

namespace {

constexpr Qt::WindowFlags SecretRowWindowFlags =
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr int ClientWidthTwips = 3045, ClientHeightTwips = 960;
constexpr int BallLeft = 360, BallStep = 600, BallTop = 225, BallSize = 480;

} // namespace

frmHjälp::frmHjälp(QWidget *mainWindow) : QWidget(mainWindow, SecretRowWindowFlags)
{
    installDescribedAccessibility(); // before any control, so that each gets its own voice
    setObjectName("frmHjälp");
    setWindowTitle("              Den hemliga raden");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    for (int i = 1; i <= 4; ++i) {
        auto *ball = new PictureBox(this);
        ball->setObjectName(QStringLiteral("imgHidden(%1)").arg(i));
        ball->move(twipsToPixels(BallLeft + BallStep * (i - 1)), twipsToPixels(BallTop));
        ball->setPicture(pictureSet().balls[0]);
        imgHidden[i] = ball;
    }
    describeForScreenReaders();
}

void frmHjälp::describeForScreenReaders()
{
    spokenRole = QAccessible::Dialog;
    describe = [this] {
        if (shuffling)
            return QString("blandas");
        QStringList balls;
        for (int i = 1; i <= 4; ++i)
            balls << pictureDescription(identify(imgHidden[i]->picture()));
        return balls.join(", ");
    };
    for (int i = 1; i <= 4; ++i) {
        PictureBox *ball = imgHidden[i];
        const QString place = QStringLiteral("Hemlig plats %1").arg(i);
        ball->setAccessibleName(place);
        // Hidden, the window says nothing of its balls (see Described).
        ball->spokenName = [this, ball, place] {
            return shuffling ? place : place + ": " + pictureDescription(identify(ball->picture()));
        };
        ball->describe = [this, ball] {
            return shuffling ? QString() : pictureDescription(identify(ball->picture()));
        };
    }
    adoptDescribedAccessibility(this);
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

void frmHjälp::keyPressEvent(QKeyEvent *event)
{
    // Escape does what a press on the background does, for whoever cannot aim at it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Form_MouseDown();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmHjälp::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        Form_LostFocus();
    return QWidget::event(event);
}
