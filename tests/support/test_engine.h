// A small AGW packet engine for tests: a server on 127.0.0.1 that several stations connect
// to. It registers callsigns, answers the port and outstanding-frames questions, links two
// of its clients when one calls a callsign the other registered, carries their data, and
// records every frame each client sent. Runs on the test's event loop, no threads.
#pragma once

#include "agw/ax25_agw.h"

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

// The port text Direwolf 1.6 answers "G" with: the count says 1, six entries follow.
std::string DirewolfPortText();

class TTestEngine : public QObject {
    Q_OBJECT
  public:
    // One connection of a station to the engine, kept after the connection is gone.
    struct TClient {
        QTcpSocket* Socket = nullptr; // null once the connection is gone
        std::string Call;             // registered with "X"
        bool Monitoring = false;      // "m" toggles it
        std::string Rx;
        std::vector<std::string> Raw; // every frame received, as bytes
        std::vector<TAGWFrame> Frames;
    };

    // A connected link between two registered callsigns.
    struct TLink {
        uint8_t Port = 0;
        std::string Caller, Called;
        int CallerClient = -1, CalledClient = -1;
    };

    explicit TTestEngine(QObject* parent = nullptr);
    ~TTestEngine() override;

    // Listens on 127.0.0.1; port 0 takes a free one, a restart passes Port() to keep it.
    bool Start(uint16_t port = 0);
    // Stops listening and drops every client; their records stay.
    void Stop();
    uint16_t Port() const { return ListenPort; }
    bool Listening() const;

    // Clients are numbered in the order they connected, over the engine's whole life.
    int ClientCount() const { return static_cast<int>(Clients.size()); }
    int ConnectedCount() const;
    const TClient& Client(int index) const { return Clients.at(index); }
    // The newest connected client that registered the callsign, or -1.
    int ClientOf(const std::string& call) const;
    // The kinds of the frames a client sent, in order, as a text ("Xm G" -> "XmG").
    std::string Kinds(int client) const;
    std::vector<TAGWFrame> FramesOfKind(int client, char kind) const;
    // All frames received from every client, in order.
    int FrameTotal() const;

    // Sends bytes to a client as they are: a whole frame, several, or a piece of one.
    void Send(int client, const std::string& bytes);
    // Closes one client's connection from the engine's side.
    void Drop(int client);

    const std::vector<TLink>& Links() const { return LinkTable; }

    // What the engine answers; tests may change these at any time.
    std::string PortText;            // the data of the "G" answer
    uint32_t OutstandingCount = 0;   // the count of every "Y" answer
    bool RefuseRegistration = false; // answer "X" with 0 (also done for a callsign in use)
    // A "C" to a callsign nobody registered is answered with "d" after this many ms;
    // negative leaves it unanswered.
    int UnansweredConnectMs = 200;
    // Newer engines mark the digipeater that repeated a heard frame with "*"
    // ("Via WIDE1-1*,WIDE2-1"); Direwolf 1.6 writes none. When set, the first digipeater of
    // every "V" frame is marked as having repeated it.
    bool MarkRepeatingDigi = false;

  private:
    void OnNewConnection();
    void OnReadyRead(int client);
    void OnDisconnected(int client);
    void Handle(int client, const TAGWFrame& frame);
    void Register(int client, const TAGWFrame& frame);
    void Connect(int client, const TAGWFrame& frame);
    void Data(int client, const TAGWFrame& frame);
    void Disconnect(int client, const TAGWFrame& frame);
    void Unproto(int client, const TAGWFrame& frame);
    void EndLink(size_t link, int closingClient);
    int FindLink(uint8_t port, const std::string& a, const std::string& b) const;

    QTcpServer* Server;
    uint16_t ListenPort = 0;
    std::vector<TClient> Clients;
    std::vector<TLink> LinkTable;
    // Calls to callsigns nobody registered, waiting for their "d".
    struct TPendingCall {
        int Client;
        TAGWFrame Request;
        QTimer* Timer;
    };
    std::vector<TPendingCall> Pending;
    void EndPendingCall(size_t index);
    void ClearPending();
};
