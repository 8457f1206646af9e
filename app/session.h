// What the game settles with the desktop session before Qt builds the application.
#pragma once

// The game keeps no settings and has no state a session could save or restore, so it takes
// no part in session management; and a session bus that does not answer must not keep its
// window from opening. Says so on one line of stderr when it leaves the bus out.
void keepOutOfAHangingSession();
