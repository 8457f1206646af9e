// The main window: the board, the palette, the buttons, and the game state behind them.
#pragma once

#include "game/random.h"
#include "game/state.h"
#include "controls/controls.h"
#include "main_window/scramble_timer.h"
#include "controls/picture_box.h"
#include "speech/spoken_line.h"
#include "secret_row_window/secret_row_window.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class frmKlurva : public QWidget, public Described, private GameState
{
public:
    explicit frmKlurva(QWidget *parent = nullptr);
    ~frmKlurva() override;

    // Shows the window with its client area in the middle of the monitor that holds the
    // pointer.
    void showCentred();

    // The game state, read-only, for whoever checks the window from outside.
    const GameState &state() const { return *this; }
    // Whether the balls carry their colours' marks (the key M); off at every start but one
    // that asks for them.
    bool marksShown() const { return marksOn; }
    // Puts the marks on before the window first shows, for a game started with them.
    void showMarksFromTheStart();
    // The secret-row window while it exists, else null.
    frmHjälp *secretRowWindow() const
    {
        return Hjälp && !Hjälp->isDiscarded() ? Hjälp.data() : nullptr;
    }

    // Seams a test may replace: the clock (steady-clock ticks) that the generator is
    // re-seeded from and that times the keys a screen reader's player presses in a row, the
    // draw itself (re-seed, then a fraction in [0, 1)), and the sound of a win.
    std::function<std::uint64_t()> readClock;
    std::function<double()> drawFraction;
    std::function<void()> beep;

    // Controls, by the names and indexes of the layout; index 0 of the picture arrays is a
    // hidden template or store image.
    std::array<Frame *, 13> Frame1{}; // 0 "Kontroller", 1 to 12 the board rows
    Frame *Frame2 = nullptr; // "Spelplan"
    Frame *Frame3 = nullptr; // "Hjälp"
    std::array<PictureBox *, 49> imgRad{};
    std::array<PictureBox *, 49> imgKoll{};
    std::array<PictureBox *, 6> imgPlopp{};
    std::array<PictureBox *, 6> imgFärg{};
    std::array<PictureBox *, 3> imgStatus{};
    std::array<Label *, 6> Label3{}; // 1 to 5: "F1" to "F5"
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    Label *Label4 = nullptr; // "Visa mej raden"
    Button *comStart = nullptr;
    Button *comOK = nullptr;
    std::array<Shape *, 4> Shape1{}; // right of the client area: never seen, never used
    ScrambleTimer Timer1;

    // Event handlers.
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int keyCode);
    void Timer1_Timer();
    void Frame1_MouseDown(int index, int button);
    void imgPlopp_MouseDown(int index, int button);
    void imgRad_MouseDown(int index, int button);
    void comStart_Click();
    void comOK_Click();
    void comOK_MouseMove();
    void Label4_Click();
    void Label4_MouseMove();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void keepTheFocusOffTheButtons();
    void buildControls();
    void buildControlsFrame();
    void buildBoard();
    void buildHiddenImages();
    void connectHandlers();
    void describeControls();
    // After a handler: tells screen readers what changed, then speaks what the player hears
    // of it, the result first (speech.cpp). Nothing while no screen reader listens.
    void tellScreenReaders(const QString &said = {});
    void tellScreenReadersOnceShown(QWidget *window, const QString &said);

    // What the player can hear change: taken before a handler runs, compared after it.
    struct Heard
    {
        int picked = 0;
        int rowBase = 0;
        bool playing = false;
        bool startEnabled = false;
        int coloursOn = 0;
    };
    Heard heard() const;
    QString paletteSaid(int colour, const Heard &before) const;
    QString functionKeySaid(int colour, bool buttonFocused) const;
    QString holeSaid(int hole, bool emptying, const Heard &before) const;
    QString dropSaid(const Heard &before) const;
    QString scoredSaid(const Heard &before) const;
    QString endSaid(const Heard &before) const;
    QString enterRefusedSaid() const;
    QString nextStepSaid() const;
    QString unusedKeySaid(int key) const;
    static bool isUnusedKey(int key, Qt::KeyboardModifiers modifiers);
    QString rowOpenSaid() const;
    QStringList ballsShown(int row) const;
    QString rowReview(int row) const;
    QString openRowReview() const;
    int lastScoredRow() const;
    QString scoredRowReview(int row) const;
    QString boardReview() const;
    static QString keyList();
    // Answers a press of "OK" or "Start", with the mouse or a key.
    void sayAfterOk(const Heard &before);
    void sayTheWin();

    // The keys that let a player do without the mouse; true for one of them.
    bool playKey(QKeyEvent *event);
    // Shows or hides the colours' marks on every ball of both windows and on the pointer.
    void switchMarks();
    void showMarksOnEveryBall();
    // Tells screen readers whether the marks are now on.
    void tellMarks();
    bool helpKey(QKeyEvent *event);
    bool reviewKey(QKeyEvent *event);
    // The row the next R reads: the last scored, or within ReviewChainMs of the last R the
    // row before the one it read; 0 past row 1.
    int nextReviewedRow();
    void answerDuringScramble();
    // Milliseconds by readClock, which counts the steady clock's ticks.
    qint64 nowMs() const;
    static constexpr qint64 ReviewChainMs = 3000;
    static constexpr qint64 ScrambleAnswerGapMs = 250;
    int reviewedRow = 0;
    qint64 reviewedAtMs = -1;
    qint64 scrambleAnsweredAtMs = -1;
    // A key pressed in the secret-row window while it holds the focus.
    void secretRowKey(QKeyEvent *event);

    void ResetBoard();
    void ScoreGuess();
    void NewGame();
    void EndGame();

    void pickColour(int colour);
    // The pointer made from the ball last picked, with its mark while marks are shown.
    QCursor ballPointer() const;
    // The palette ball of the picked colour, or null with nothing picked.
    QWidget *pickedBall() const
    {
        return pickedColour != NoColour ? imgPlopp[pickedColour] : nullptr;
    }
    void dropColour();
    double nextRandomFraction();
    void showSecretRowWindow();
    // The secret-row window, made if there is none.
    frmHjälp *secretRowWindowMade();

    SpokenLine spoken{ this };
    RandomGenerator generator;
    QPointer<frmHjälp> Hjälp;
    bool activationChecked = false;
    // The window itself held the focus, no button, when it was last made inactive.
    bool windowHeldTheFocus = false;
    bool firstGameStarted = false;
    bool marksOn = false;
    // What the ball pointer was made from at the last pick: the palette ball's picture then
    // and the colour it stands for, so that the pointer can be made again with or without
    // the mark.
    QPixmap pointerPicture;
    int pointerColour = 0;
};
