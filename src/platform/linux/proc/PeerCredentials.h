#pragma once
// Who is at the other end of a local socket, as the kernel says (SO_PEERCRED): a peer of another
// user is never trusted, whatever it sends.

namespace fingora::PeerCredentials {

// The user id of the process at the other end of the Unix socket `fd`; -1 when it cannot be told.
long peerUid(int fd);

} // namespace fingora::PeerCredentials
