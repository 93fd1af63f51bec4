// The game protocol of a linked channel 0: moves in both encodings, boards, commands and chat,
// in pieces of any size, as a server or as a client of a running game.
// Input: one byte of set-up (bit 7 client, bit 6 packed moves, bit 5 this station plays Black,
// low bits the piece size as in Pieces), then the bytes of the link.
#include "fuzz_support.h"
#include "support/linked_station.h"
#include "support/session_edit.h"
#include "tests/support/station_internals.h"

namespace {

int Count(const TBoard& board, int colour) {
    int n = 0;
    for (uint8_t code : board)
        n += PieceColour(code) == colour;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t setup = data[0];
    const bool client = setup & 0x80;
    TRecordedStation s(FuzzFolder());
    s.Station.Settings.CompressedMoves = (setup & 0x40) ? 1 : 0;
    if (client)
        LinkAsClient(s);
    else
        LinkAsServer(s);
    EditGame(s.Station.Session,
             [&](TGame& g) { g.ServerColour = (setup & 0x20) ? cBlack : cWhite; });
    EditGame(s.Station.Session, [](TGame& g) { g.RecomputeLocalColour(); });
    Probe(s.Station).ResetBoard();
    s.Station.Session.Start();
    // The set-up byte's low six bits choose the piece size as Pieces reads them.
    std::string input(reinterpret_cast<const char*>(data), size);
    input[0] = static_cast<char>(setup & 63);
    const std::vector<std::string> pieces =
        Pieces(reinterpret_cast<const uint8_t*>(input.data()), input.size());

    const int own = s.Station.Session.Game().LocalColour;
    for (const std::string& piece : pieces) {
        const TGame before = s.Station.Session.Game();
        Probe(s.Station).ReceiveText(0, piece);
        const TGame& after = s.Station.Session.Game();
        for (uint8_t code : after.Board)
            QV_FUZZ_CHECK(code <= WhiteKing);
        QV_FUZZ_CHECK(s.Station.Links.Channel(0).RecvBuffer.size() <= 64 * 1024);
        if (!client) {
            // The server owns the position: the other station only moves its own pieces in its
            // own turn, so ours never grow in number and never move, and the game stops only
            // with a result (the other station resigned).
            QV_FUZZ_CHECK(after.IsServer == 1);
            QV_FUZZ_CHECK(after.GameStarted == 1 || s.Station.Session.Record().Outcome() != grOpen);
            QV_FUZZ_CHECK(after.ServerColour == before.ServerColour);
            QV_FUZZ_CHECK(Count(after.Board, own) <= Count(before.Board, own));
            for (size_t i = 0; i < after.Board.size(); ++i)
                if (PieceColour(after.Board[i]) == own)
                    QV_FUZZ_CHECK(after.Board[i] == before.Board[i]);
            if (after.Board != before.Board) QV_FUZZ_CHECK(before.SideToMove != own);
        }
    }
    // Whatever came before, the station still takes a chat line once the line open now ends.
    Probe(s.Station).ReceiveText(0, "\rTstill here\r");
    QV_FUZZ_CHECK(!s.View.Chat.empty() && s.View.Chat.back().first == "still here");
    return 0;
}
