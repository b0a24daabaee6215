#include "net/TransferAbort.h"

#include <curl/curl.h>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace {

thread_local TransferAbort* boundAbort = nullptr;

} // namespace

struct TransferAbort::Callbacks {
    static curl_socket_t Open(void* user, curlsocktype, curl_sockaddr* address)
    {
        auto* self = static_cast<TransferAbort*>(user);
        std::lock_guard guard(self->mutex_);
        if (self->aborted_)
            return CURL_SOCKET_BAD;
        const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket >= 0)
            self->sockets_.push_back(socket);
        return socket >= 0 ? socket : CURL_SOCKET_BAD;
    }

    // Forgotten before it is closed, so that an abort never shuts down a number the system has
    // already given to another file.
    static int Close(void* user, curl_socket_t socket)
    {
        auto* self = static_cast<TransferAbort*>(user);
        {
            std::lock_guard guard(self->mutex_);
            auto& open = self->sockets_;
            open.erase(std::remove(open.begin(), open.end(), socket), open.end());
        }
        return ::close(socket);
    }

    // Between sockets (name lookup, a connection being replaced) the transfer library asks here.
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<TransferAbort*>(user)->Aborted() ? 1 : 0;
    }
};

void TransferAbort::Abort()
{
    std::lock_guard guard(mutex_);
    aborted_ = true;
    // The transfer's wait for data wakes at once: the socket reads as closed.
    for (const int socket : sockets_)
        ::shutdown(socket, SHUT_RDWR);
}

bool TransferAbort::Aborted() const
{
    std::lock_guard guard(mutex_);
    return aborted_;
}

TransferAbort::Scope::Scope(TransferAbort& abort) : previous_(boundAbort)
{
    boundAbort = &abort;
}

TransferAbort::Scope::~Scope()
{
    boundAbort = previous_;
}

TransferAbort* TransferAbort::OfThisThread()
{
    return boundAbort;
}

void TransferAbort::Watch(void* transferHandle)
{
    CURL* curl = static_cast<CURL*>(transferHandle);
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Callbacks::Open);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Callbacks::Close);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Callbacks::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}
