// Test set-up on a station's game: a change of one field, made the way any owner of the game
// would, by restoring a whole changed game value into the session (which lets go of a
// dragged piece and starts a new record). Header-only.
#pragma once

#include "game/game_session.h"

template <typename Edit> void EditGame(TGameSession& session, Edit edit) {
    TGame game = session.Game();
    edit(game);
    session.Restore(game);
}
