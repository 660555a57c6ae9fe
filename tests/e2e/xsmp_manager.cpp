// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// A minimal X session manager (XSMP over ICE, with no authentication): it
// accepts clients, registers them and keeps their connections; on SIGUSR1 it
// asks each to save itself (a checkpoint, not a log-out); on SIGUSR2 it asks
// the same and takes no more from them, as a manager that crashes in a
// log-out: the client reads the request, and its answers find the socket
// closed. Prints its address
// (for SESSION_MANAGER) as the first line, then "registered" for each client
// that registers, "property NAME" for each property a client sets and
// "save-yourself-done" when one has saved itself.
//   xsmp_manager
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<SmsConn> &Registered()
{
    static std::vector<SmsConn> clients;
    return clients;
}

Bool AnyHost(char * /*hostName*/)
{
    return True;
}

Status RegisterClient(SmsConn connection, SmPointer /*data*/, char *previousId)
{
    std::free(previousId);
    char *id = SmsGenerateClientID(connection);
    static char fallback[] = "1duravaritest";
    SmsRegisterClientReply(connection, id != nullptr ? id : fallback);
    std::free(id);
    Registered().push_back(connection);
    std::printf("registered\n");
    std::fflush(stdout);
    return 1;
}

void InteractRequest(SmsConn /*connection*/, SmPointer /*data*/, int /*dialogType*/)
{
}
void InteractDone(SmsConn /*connection*/, SmPointer /*data*/, Bool /*cancel*/)
{
}
void SaveYourselfRequest(SmsConn /*connection*/, SmPointer /*data*/, int /*saveType*/,
                         Bool /*shutdown*/, int /*interactStyle*/, Bool /*fast*/, Bool /*global*/)
{
}
void SaveYourselfPhase2Request(SmsConn /*connection*/, SmPointer /*data*/)
{
}
void SaveYourselfDone(SmsConn connection, SmPointer /*data*/, Bool success)
{
    std::printf("save-yourself-done%s\n", success ? "" : " (failed)");
    std::fflush(stdout);
    SmsSaveComplete(connection);
}

void CloseConnection(SmsConn connection, SmPointer /*data*/, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(connection);
    std::erase(Registered(), connection);
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

void SetProperties(SmsConn /*connection*/, SmPointer /*data*/, int count, SmProp **properties)
{
    for (int i = 0; i < count; ++i) {
        std::printf("property %s\n", properties[i]->name);
        SmFreeProperty(properties[i]);
    }
    std::fflush(stdout);
    std::free(properties);
}

void DeleteProperties(SmsConn /*connection*/, SmPointer /*data*/, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn connection, SmPointer /*data*/)
{
    SmsReturnProperties(connection, 0, nullptr);
}

Status NewClient(SmsConn /*connection*/, SmPointer /*data*/, unsigned long *mask,
                 SmsCallbacks *callbacks, char ** /*failureReason*/)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask
            | SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask
            | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// A client gone (closed or lost): its registration goes with it.
void Drop(IceConn connection)
{
    std::vector<SmsConn> &clients = Registered();
    for (auto i = clients.begin(); i != clients.end();) {
        if (SmsGetIceConnection(*i) == connection) {
            SmsCleanUp(*i);
            i = clients.erase(i);
        } else {
            ++i;
        }
    }
    IceCloseConnection(connection);
}

// A client gone: the manager goes on.
void ClientLost(IceConn /*connection*/)
{
}

} // namespace

int main()
{
    char error[256] = "";
    IceSetIOErrorHandler(ClientLost);
    if (SmsInitialize("duravari-tests", "1", NewClient, nullptr, AnyHost, sizeof error, error)
        == 0) {
        std::fprintf(stderr, "xsmp_manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = nullptr;
    if (IceListenForConnections(&count, &listeners, sizeof error, error) == 0) {
        std::fprintf(stderr, "xsmp_manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char *address = IceComposeNetworkIdList(count, listeners);
    std::printf("%s\n", address);
    std::fflush(stdout);
    std::free(address);

    sigset_t save;
    sigemptyset(&save);
    sigaddset(&save, SIGUSR1);
    sigaddset(&save, SIGUSR2);
    sigprocmask(SIG_BLOCK, &save, nullptr);
    const int signals = signalfd(-1, &save, SFD_CLOEXEC);

    std::vector<IceConn> clients;
    for (;;) {
        std::vector<pollfd> fds;
        fds.reserve(static_cast<std::size_t>(count) + clients.size() + 1);
        fds.push_back({signals, POLLIN, 0});
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn client : clients)
            fds.push_back({IceConnectionNumber(client), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if ((fds[0].revents & POLLIN) != 0) {
            signalfd_siginfo info{};
            if (read(signals, &info, sizeof info) == sizeof info) {
                for (SmsConn client : Registered()) {
                    SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
                    IceFlush(SmsGetIceConnection(client));
                    if (info.ssi_signo == SIGUSR2)
                        shutdown(IceConnectionNumber(SmsGetIceConnection(client)), SHUT_RD);
                }
            }
        }
        // Clients accepted now are watched from the next round on.
        std::vector<IceConn> accepted;
        for (int i = 0; i < count; ++i) {
            if ((fds[1 + i].revents & POLLIN) == 0)
                continue;
            IceAcceptStatus status{};
            IceConn client = IceAcceptConnection(listeners[i], &status);
            if (client == nullptr)
                continue;
            while (IceConnectionStatus(client) == IceConnectPending) {
                pollfd wait{IceConnectionNumber(client), POLLIN, 0};
                poll(&wait, 1, 1000);
                IceProcessMessages(client, nullptr, nullptr);
            }
            if (IceConnectionStatus(client) == IceConnectAccepted)
                accepted.push_back(client);
            else
                IceCloseConnection(client);
        }
        std::vector<IceConn> kept;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if ((fds[1 + count + i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                kept.push_back(clients[i]);
                continue;
            }
            const IceProcessMessagesStatus status =
                IceProcessMessages(clients[i], nullptr, nullptr);
            if (status == IceProcessMessagesSuccess)
                kept.push_back(clients[i]);
            else if (status == IceProcessMessagesIOError)
                Drop(clients[i]);
        }
        kept.insert(kept.end(), accepted.begin(), accepted.end());
        clients = kept;
    }
}
