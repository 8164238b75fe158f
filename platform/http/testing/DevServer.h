// Where integration tests find the local game server that the ctest fixture "devserver"
// started for this build, and the name each test uses on it. Test support only.
#pragma once

#include <string>

namespace tw::testing {

// The server's base address, e.g. "http://127.0.0.1:41234", read from the build's address
// file (or the file named by the environment variable TW_DEVSERVER_URL_FILE); empty, with a
// message on stderr, when no server was started.
std::string DevServerUrl();

// A name of the running test's own on the server (its suite, its name and this process, in
// letters, digits, '-' and '_'), so that tests running in parallel never share a session, an
// account or a collector there. Called inside a test.
std::string DevServerSessionName();

}  // namespace tw::testing
