#include "platform/linux/proc/PeerCredentials.h"

#include <sys/socket.h>

namespace fingora::PeerCredentials {

long peerUid(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || size != sizeof peer)
        return -1;
    return static_cast<long>(peer.uid);
}

} // namespace fingora::PeerCredentials
