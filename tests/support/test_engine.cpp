// The test AGW engine: registration, port list, links between its clients, data, monitoring.
#include "tests/support/test_engine.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <ctime>

// Plays an AGW packet engine on a local TCP server, so that stations under test can register, link
// up and exchange data. Bytes from a client gather in OnReadyRead, are cut into frames, recorded
// and passed to Handle, which picks a handler by frame kind; answers leave through Send. The
// handlers share three tables: Clients, which only grows so that an index stays valid, LinkTable
// for standing links, and Pending for calls waiting on a timer. A station must register before
// another can reach it, since ClientOf searches by registered callsign.
std::string DirewolfPortText() {
    std::string text = "1;Port1 first soundcard mono;";
    for (int port = 2; port <= 6; ++port)
        text += "Port" + std::to_string(port) + " INVALID CHANNEL;";
    text += '\0';
    return text;
}

namespace {

std::string Announcement(const std::string& text, const std::string& call) {
    // The NUL is added as a counted string because appending a "\0" literal would add nothing;
    // this way it is part of the frame's data length.
    return "*** " + text + " " + call + "\r" + std::string(1, '\0');
}

std::string Frame(uint8_t port, char kind, const std::string& from, const std::string& to,
                  const std::string& data, uint8_t pid = 0) {
    return BuildAGWHeader(port, kind, pid, from, to, data.size()) + data;
}

// The monitor line Direwolf writes for a heard UI frame, then the frame's text.
std::string MonitorText(const TAGWFrame& frame, const std::string& digis, const std::string& text) {
    std::time_t now = std::time(nullptr);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", std::gmtime(&now));
    // AGW port numbers count from 0 and the monitor text from 1, so PortNum 0 prints as " 1:Fm".
    std::string line =
        " " + std::to_string(frame.PortNum + 1) + ":Fm " + frame.CallFrom + " To " + frame.CallTo;
    if (!digis.empty()) line += " Via " + digis;
    // Len counts the sent text alone, without the "\r" and NUL added below; the clock is in UTC.
    line += " <UI pid=F0 Len=" + std::to_string(text.size()) + " PF=0 >[" + clock + "]\r";
    return line + text + "\r" + std::string(1, '\0');
}

// The digipeater names of a "V" block, comma-separated, and the length of the block; the
// first one marked with "*" when asked.
std::pair<std::string, size_t> ReadDigiBlock(const std::string& data, bool markFirst) {
    if (data.empty()) return {"", 0};
    size_t count = static_cast<uint8_t>(data[0]);
    // The block is one count byte and 10 bytes for each name: with a count of 2 the names start at
    // offsets 1 and 11, and the text at 21. A count above 7, or data too short for its count,
    // yields length 0, so Unproto then takes the whole data as text.
    if (count == 0 || count > 7 || data.size() < 1 + 10 * count) return {"", 0};
    std::string names;
    for (size_t i = 0; i < count; ++i) {
        if (i) names += ",";
        names += CleanCallField(data.substr(1 + 10 * i, 10));
        if (i == 0 && markFirst) names += "*";
    }
    return {names, 1 + 10 * count};
}

} // namespace

TTestEngine::TTestEngine(QObject* parent)
    : QObject(parent), PortText(DirewolfPortText()), Server(new QTcpServer(this)) {
    connect(Server, &QTcpServer::newConnection, this, &TTestEngine::OnNewConnection);
}

TTestEngine::~TTestEngine() {
    Stop();
}

bool TTestEngine::Start(uint16_t port) {
    // A server that already listens keeps its port, whatever port is asked for here.
    if (Server->isListening()) return true;
    if (!Server->listen(QHostAddress::LocalHost, port)) return false;
    ListenPort = Server->serverPort();
    return true;
}

// Links and pending calls are dropped without a "d" to anyone; the clients just see their
// connection go. The Clients entries stay, so their frames can still be read and a station that
// reconnects after a restart gets a new index.
void TTestEngine::Stop() {
    Server->close();
    ClearPending();
    LinkTable.clear();
    for (TClient& client : Clients) {
        QTcpSocket* socket = client.Socket;
        if (!socket) continue;
        client.Socket = nullptr;
        // Cut off before abort(), which can emit disconnected at once and would otherwise call
        // back into OnDisconnected during this loop.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool TTestEngine::Listening() const {
    return Server->isListening();
}

int TTestEngine::ConnectedCount() const {
    int count = 0;
    for (const TClient& client : Clients)
        count += client.Socket != nullptr;
    return count;
}

int TTestEngine::ClientOf(const std::string& call) const {
    // Searched from the newest entry down, because a station that reconnected has left an older
    // entry with the same callsign behind; the socket test skips entries whose connection is gone.
    for (int i = ClientCount() - 1; i >= 0; --i)
        if (Clients[i].Socket && Clients[i].Call == call) return i;
    return -1;
}

std::string TTestEngine::Kinds(int client) const {
    std::string kinds;
    for (const TAGWFrame& frame : Clients.at(client).Frames)
        kinds += frame.DataKind;
    return kinds;
}

std::vector<TAGWFrame> TTestEngine::FramesOfKind(int client, char kind) const {
    std::vector<TAGWFrame> frames;
    for (const TAGWFrame& frame : Clients.at(client).Frames)
        if (frame.DataKind == kind) frames.push_back(frame);
    return frames;
}

int TTestEngine::FrameTotal() const {
    int total = 0;
    for (const TClient& client : Clients)
        total += static_cast<int>(client.Frames.size());
    return total;
}

void TTestEngine::Send(int client, const std::string& bytes) {
    // An unknown or departed client is passed over silently, so EndLink and EndPendingCall can
    // send without first checking that the receiver is still there.
    if (client < 0 || client >= ClientCount()) return;
    QTcpSocket* socket = Clients[client].Socket;
    if (!socket) return;
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket->flush();
}

void TTestEngine::Drop(int client) {
    if (client < 0 || client >= ClientCount() || !Clients[client].Socket) return;
    // Only starts the close; the entry, its links and its pending calls are cleaned up in
    // OnDisconnected when the socket reports it.
    Clients[client].Socket->disconnectFromHost();
}

void TTestEngine::OnNewConnection() {
    while (QTcpSocket* socket = Server->nextPendingConnection()) {
        const int index = ClientCount();
        Clients.push_back(TClient{});
        Clients.back().Socket = socket;
        // The handlers capture the index and not a reference to the entry, since a later push_back
        // may move the entries in memory.
        connect(socket, &QTcpSocket::readyRead, this, [this, index] { OnReadyRead(index); });
        connect(socket, &QTcpSocket::disconnected, this, [this, index] { OnDisconnected(index); });
    }
}

void TTestEngine::OnReadyRead(int index) {
    QTcpSocket* socket = Clients[index].Socket;
    if (!socket) return;
    // TCP keeps no frame borders: one read may bring half a frame or several. What is left of an
    // incomplete frame stays in Rx until more bytes arrive.
    Clients[index].Rx += socket->readAll().toStdString();
    size_t read = 0;
    while (auto bytes = TakeAGWFrame(Clients[index].Rx, read)) {
        Clients[index].Raw.push_back(*bytes);
        Clients[index].Frames.push_back(ParseAGWFrame(*bytes));
        Handle(index, Clients[index].Frames.back());
        // Handling a frame can end with this client's connection gone, and then its remaining
        // frames are not handled.
        if (!Clients[index].Socket) break;
    }
    Clients[index].Rx.erase(0, read);
}

void TTestEngine::OnDisconnected(int index) {
    QTcpSocket* socket = Clients[index].Socket;
    if (!socket) return;
    // Cleared before the links are ended, so that neither Send nor ClientOf takes this client for
    // a connected one any more.
    Clients[index].Socket = nullptr;
    socket->deleteLater();
    // The other side of a link hears at once that it is gone (a real engine only after its
    // retries).
    for (size_t link = LinkTable.size(); link-- > 0;)
        if (LinkTable[link].CallerClient == index || LinkTable[link].CalledClient == index)
            EndLink(link, index);
    // Runs backwards because erasing shifts the later entries down. Should a timer still fire
    // before its deferred deletion, its handler finds no matching entry and does nothing.
    for (size_t call = Pending.size(); call-- > 0;)
        if (Pending[call].Client == index) {
            Pending[call].Timer->deleteLater();
            Pending.erase(Pending.begin() + static_cast<std::ptrdiff_t>(call));
        }
}

void TTestEngine::Handle(int client, const TAGWFrame& frame) {
    switch (frame.DataKind) {
    case 'X':
        Register(client, frame);
        break;
    case 'm':
        Clients[client].Monitoring = !Clients[client].Monitoring;
        break;
    case 'G':
        Send(client, Frame(0, 'G', "", "", PortText));
        break;
    case 'Y': {
        // The count goes out as four bytes, lowest first: 258 becomes 2, 1, 0, 0.
        std::string count(4, '\0');
        for (int i = 0; i < 4; ++i)
            count[i] = static_cast<char>((OutstandingCount >> (8 * i)) & 0xFF);
        Send(client, Frame(frame.PortNum, 'Y', frame.CallFrom, frame.CallTo, count));
        break;
    }
    case 'C':
    case 'v':
        Connect(client, frame);
        break;
    case 'D':
        Data(client, frame);
        break;
    case 'd':
        Disconnect(client, frame);
        break;
    case 'M':
    case 'V':
        Unproto(client, frame);
        break;
    default:
        break;
    }
}

void TTestEngine::Register(int client, const TAGWFrame& frame) {
    const int holder = ClientOf(frame.CallFrom);
    // A client may register its own callsign again, and a holder whose socket is already closing
    // does not block a newcomer. A refused client keeps the callsign it had before.
    const bool held = holder >= 0 && holder != client &&
                      Clients[holder].Socket->state() == QAbstractSocket::ConnectedState;
    const bool refused = RefuseRegistration || held;
    if (!refused) Clients[client].Call = frame.CallFrom;
    Send(client, Frame(0, 'X', frame.CallFrom, "", std::string(1, refused ? '\0' : '\1')));
}

void TTestEngine::Connect(int client, const TAGWFrame& frame) {
    const int called = ClientOf(frame.CallTo);
    if (called < 0) {
        // With no timer there is no Pending entry either, so a later "d" for this call gets no
        // answer.
        if (UnansweredConnectMs < 0) return;
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        Pending.push_back(TPendingCall{client, frame, timer});
        // The call is looked up by its timer, as its index may have changed by the time the timer
        // fires.
        connect(timer, &QTimer::timeout, this, [this, timer] {
            for (size_t i = 0; i < Pending.size(); ++i)
                if (Pending[i].Timer == timer) EndPendingCall(i);
        });
        timer->start(UnansweredConnectMs);
        return;
    }
    LinkTable.push_back(TLink{frame.PortNum, frame.CallFrom, frame.CallTo, client, called});
    // The called station hears of the link first, as with a real engine.
    Send(called, Frame(frame.PortNum, 'C', frame.CallFrom, frame.CallTo,
                       Announcement("CONNECTED To Station", frame.CallFrom)));
    // Each side is told of the link with the other station as the sender, so the callsigns are
    // swapped here.
    Send(client, Frame(frame.PortNum, 'C', frame.CallTo, frame.CallFrom,
                       Announcement("CONNECTED With Station", frame.CallTo)));
}

void TTestEngine::EndPendingCall(size_t index) {
    // Copied out because the erase below destroys the entry. The timer is deleted later, not at
    // once, as this may be running inside its own timeout signal.
    TPendingCall call = Pending[index];
    Pending.erase(Pending.begin() + static_cast<std::ptrdiff_t>(index));
    call.Timer->deleteLater();
    Send(call.Client, Frame(call.Request.PortNum, 'd', call.Request.CallTo, call.Request.CallFrom,
                            Announcement("DISCONNECTED RETRYOUT With", call.Request.CallTo)));
}

void TTestEngine::ClearPending() {
    for (TPendingCall& call : Pending)
        delete call.Timer;
    Pending.clear();
}

int TTestEngine::FindLink(uint8_t port, const std::string& a, const std::string& b) const {
    for (size_t i = 0; i < LinkTable.size(); ++i) {
        const TLink& link = LinkTable[i];
        if (link.Port != port) continue;
        // The callsigns match in either order, since both the caller and the called station send
        // with themselves as CallFrom.
        if ((link.Caller == a && link.Called == b) || (link.Caller == b && link.Called == a))
            return static_cast<int>(i);
    }
    return -1;
}

void TTestEngine::Data(int client, const TAGWFrame& frame) {
    const int link = FindLink(frame.PortNum, frame.CallFrom, frame.CallTo);
    if (link < 0) return;
    const TLink& l = LinkTable[link];
    const int other = l.CallerClient == client ? l.CalledClient : l.CallerClient;
    Send(other, Frame(frame.PortNum, 'D', frame.CallFrom, frame.CallTo, frame.Data, PidNoLayer3));
}

void TTestEngine::Disconnect(int client, const TAGWFrame& frame) {
    const int link = FindLink(frame.PortNum, frame.CallFrom, frame.CallTo);
    if (link >= 0) {
        // No client has the index -1, so both sides get a "d", the one that asked included.
        EndLink(static_cast<size_t>(link), -1);
        return;
    }
    // A call still waiting for an answer is given up at once.
    for (size_t i = 0; i < Pending.size(); ++i) {
        const TPendingCall& call = Pending[i];
        if (call.Client == client && call.Request.PortNum == frame.PortNum &&
            call.Request.CallFrom == frame.CallFrom && call.Request.CallTo == frame.CallTo) {
            EndPendingCall(i);
            return;
        }
    }
}

void TTestEngine::EndLink(size_t index, int closingClient) {
    // A copy, because the entry is erased before the notices go out. A closingClient of 0 or more
    // names the side that is already gone and is not told.
    const TLink link = LinkTable[index];
    LinkTable.erase(LinkTable.begin() + static_cast<std::ptrdiff_t>(index));
    if (link.CalledClient != closingClient)
        Send(link.CalledClient, Frame(link.Port, 'd', link.Caller, link.Called,
                                      Announcement("DISCONNECTED From Station", link.Caller)));
    if (link.CallerClient != closingClient)
        Send(link.CallerClient, Frame(link.Port, 'd', link.Called, link.Caller,
                                      Announcement("DISCONNECTED From Station", link.Called)));
}

void TTestEngine::Unproto(int client, const TAGWFrame& frame) {
    std::string digis;
    std::string text = frame.Data;
    if (frame.DataKind == 'V') {
        auto [names, length] = ReadDigiBlock(frame.Data, MarkRepeatingDigi);
        digis = names;
        text = frame.Data.substr(length);
    }
    const std::string monitor = MonitorText(frame, digis, text);
    // Heard by the other connected clients with monitoring on, whether or not the frame is
    // addressed to them; the sender does not hear itself.
    for (int other = 0; other < ClientCount(); ++other)
        if (other != client && Clients[other].Socket && Clients[other].Monitoring)
            Send(other, Frame(frame.PortNum, 'U', frame.CallFrom, frame.CallTo, monitor));
}
