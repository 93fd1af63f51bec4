// Two real Direwolf engines for tests, linked without radio by scripts/direwolf/, on free
// loopback ports. Stopped by PID when the pair goes away, whatever the test did, and by a
// watchdog of the scripts when the test process is killed.
#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <string>

class TDirewolfPair {
  public:
    // Empty when direwolf and python3 can be run; otherwise why not.
    static std::string Missing();

    TDirewolfPair();
    ~TDirewolfPair();
    TDirewolfPair(const TDirewolfPair&) = delete;
    TDirewolfPair& operator=(const TDirewolfPair&) = delete;

    // Starts both engines and waits until each accepts AGW clients; false with Error set.
    bool Start();
    void Stop();
    // One engine, 'a' or 'b', stopped and started again with the same ports.
    bool StopEngine(char station);
    bool StartEngine(char station);
    bool Running(char station) const;

    uint16_t AgwPort(char station) const { return station == 'a' ? AgwA : AgwB; }
    std::string Call(char station) const { return station == 'a' ? CallA : CallB; }
    std::string Log(char station) const;
    // What the air from the engine has carried: "transmissions N lost M".
    std::string AirStats(char station) const;
    std::string Error;

    // Fast modem and link timing: 9600 baud, short key-up, a lost link noticed in seconds.
    std::string Modem = "9600";
    std::string TxDelay = "2";
    std::string TxTail = "2";
    std::string Frack = "1";
    std::string Retry = "2";
    // The percentage of transmissions the air between the engines loses, each way, and the
    // seed of the choice; a strftime format for the time stamps of frames in the logs.
    std::string Loss = "0";
    std::string LossSeed = "1";
    // What the air loses: "transmission" (each one whole) or "datagram" (10 ms of audio).
    std::string LossUnit = "transmission";
    std::string LogTime;
    // The process whose end stops the engines even when it cannot stop them itself; this
    // test process unless set.
    long OwnerPid = 0;

    // The engine's process id from its start until it is stopped, else 0.
    long Pid(char station) const;

  private:
    bool RunScript(const std::string& script, const std::string& only);

    QTemporaryDir RunDir;
    std::string CallA = "N0AAA";
    std::string CallB = "N0BBB";
    uint16_t AgwA = 0, AgwB = 0, UdpA = 0, UdpB = 0;
};
