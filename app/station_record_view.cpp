// "Open game record..." and the record window's "Play from here": a PDN file read into the
// record window, and a position of a record made the game's.
#include "app/station.h"
#include "game/pdn_reader.h"

#include <exception>
#include <fstream>
#include <stdexcept>

namespace {

// A record's first game lies at the start of its file; more than this of a file is never
// read, so that choosing a huge file by mistake costs no more memory than this.
constexpr std::streamsize MostRecordBytes = 4 * 1024 * 1024;

std::string RecordFileText(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the file " + fileName);
    std::string text(static_cast<size_t>(MostRecordBytes), '\0');
    in.read(text.data(), MostRecordBytes);
    if (in.bad()) throw std::runtime_error("Cannot read the file " + fileName);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

} // namespace

void TStation::OpenGameRecord() {
    const auto fileName = View.ChooseRecordToRead(ProgramFolder);
    if (!fileName) return;
    TPdnRecord record;
    try {
        const std::string text = RecordFileText(*fileName);
        try {
            record = ReadPdnGame(text);
        } catch (const TPdnError& error) {
            View.ShowError("Cannot read the game record " + *fileName + "\n" + error.what());
            return;
        }
    } catch (const std::exception& error) {
        View.ShowError(error.what());
        return;
    }
    View.ShowReadRecord(record);
}

void TStation::PlayFromHere(const std::string& boardText) {
    const TGame& game = Session.Game();
    // As for a loaded game: the calling side gets its positions from the server.
    if (game.IsServer == 0) {
        View.Warn("Only the server can play from here!");
        return;
    }
    if (game.GameStarted) {
        View.Warn("Stop the game to play from here!");
        return;
    }
    // A record knows the position, not who plays which colour here: the server's colour stays.
    TGame position = game;
    position.SetBoardText(boardText);
    position.ServerColour = game.ServerColour;
    Session.SetPosition(position.GetBoardText());
    DrawPieces();
    CheckGameEnd();
    ShowServerColour();
    if (IsLinked()) SendMessage(EncodeBoard(Session.Game()));
    View.ShowLiveGame();
}
