// Loopback sockets for the tests and benchmarks that talk to real servers.
#pragma once

namespace testsupport {

// A port nobody listens on now: the kernel's pick for a socket bound to port
// 0, closed again; 0 when there was none to have.
int FreeLoopbackPort();

// A TCP connection to 127.0.0.1:PORT, with a five-second receive time-out so
// a silent server fails a read instead of hanging it, and small writes sent
// at once; -1 when nothing accepts it.
int ConnectLoopback(int port);

} // namespace testsupport
