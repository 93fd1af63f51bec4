// The station setup checks as one table: a field of the default values typed over, and the
// message the dialog answers with (empty: accepted). Used by the core test of the checks and
// by the test that types the same values into the real dialog. Header-only, no Qt.
#pragma once

#include "dialogs/setup_values.h"

#include <string>
#include <vector>

struct TSetupCase {
    std::string TSetupValues::*Field;
    const char* FieldName;
    std::string Text;
    std::string Message;
};

// What the dialog is filled with on a first start.
inline TSetupValues DefaultSetupValues() {
    TSetupValues v;
    v.IncomingCall = "NOCALL";
    v.BeaconCall = "BEACON";
    v.BeaconDigi = "";
    v.BeaconInterval = "10";
    v.BeaconPorts = "1";
    v.AGWHost = "127.0.0.1";
    v.AGWPort = "8000";
    v.Paclen = "80";
    return v;
}

inline std::vector<TSetupCase> SetupCases() {
    using V = TSetupValues;
    const std::string range = "PacLen value must be in range of [20..255] bytes!";
    return {
        // Each check with a typical bad value, in the order they are made.
        {&V::IncomingCall, "My Callsign", "", "Enter incoming callsign!"},
        {&V::IncomingCall, "My Callsign", "   ", "Enter incoming callsign!"},
        {&V::BeaconInterval, "Interval", "", "Enter beacon interval!"},
        {&V::BeaconCall, "Destination", "", "Enter beacon callsign!"},
        {&V::BeaconPorts, "Ports", " ", "Enter beacon ports!"},
        {&V::AGWHost, "AGW Host", "", "Enter host address!"},
        {&V::AGWPort, "AGW Port", "", "Enter port number!"},
        {&V::Paclen, "Paclen", "", "Enter PacLen value!"},
        {&V::BeaconCall, "Destination", "BEACON-16", "Invalid beacon callsign!"},
        {&V::IncomingCall, "My Callsign", "NO CALL", "Invalid incoming callsign!"},
        {&V::IncomingCall, "My Callsign", "NOCALL-99999999999", "Invalid incoming callsign!"},
        {&V::AGWPort, "AGW Port", "80X0", "Invalid port value!"},
        {&V::Paclen, "Paclen", "8O", "Invalid PacLen value!"},
        {&V::BeaconDigi, "Digipeaters", "WIDE1-1,,RELAY", "Invalid digi callsign!"},
        {&V::BeaconPorts, "Ports", "1,X", "Invalid beacon port value!"},
        {&V::BeaconPorts, "Ports", "1,,2", "One of the beacon port values is empty!"},
        {&V::BeaconInterval, "Interval", "1O", "Invalid interval value!"},
        {&V::Paclen, "Paclen", "19", range},
        // The edges.
        {&V::IncomingCall, "My Callsign", " G0ABC-7 ", ""},
        {&V::Paclen, "Paclen", "20", ""},
        {&V::Paclen, "Paclen", "255", ""},
        {&V::Paclen, "Paclen", "256", range},
        {&V::Paclen, "Paclen", "123456789012", range}, // too long for 32 bits: still the range
        {&V::Paclen, "Paclen", "0000000000080", ""},
        {&V::AGWPort, "AGW Port", "0", "Invalid port value!"}, // no engine listens there
        {&V::AGWPort, "AGW Port", "1", ""},
        {&V::AGWPort, "AGW Port", "65535", ""},
        {&V::AGWPort, "AGW Port", "65536", "Invalid port value!"},
        {&V::AGWPort, "AGW Port", "123456789012", "Invalid port value!"},
        {&V::AGWPort, "AGW Port", "08000", ""},
        {&V::BeaconDigi, "Digipeaters", "WIDE1-1 , RELAY", ""},
        {&V::BeaconDigi, "Digipeaters", "   ", "Invalid digi callsign!"},
        {&V::BeaconDigi, "Digipeaters", "WIDE1-1,", "Invalid digi callsign!"},
        {&V::BeaconPorts, "Ports", "1, 2", ""},
        {&V::BeaconPorts, "Ports", "1,", "One of the beacon port values is empty!"},
        // Item by item from the left: the empty second item is found before the third's X.
        {&V::BeaconPorts, "Ports", "1,,X", "One of the beacon port values is empty!"},
        {&V::BeaconPorts, "Ports", "1,X,", "Invalid beacon port value!"},
        {&V::BeaconInterval, "Interval", "0", ""}, // the timed beacon off
        {&V::AGWHost, "AGW Host", "localhost", ""},
    };
}
