/*
 * Carries a later instance's arguments to the running one over a local socket. The listener
 * accepts only peers of the same uid, greets each with a 4-byte tag, collects one length-prefixed
 * message, answers with a single status byte and then passes the decoded arguments to the handler.
 * The sender checks the folder, the peer's uid and the tag before writing, then waits for that
 * byte. All integers on the wire are 32-bit little-endian.
 */
#include "platform/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <cstdlib>
#include <filesystem>

namespace {

// The uid at the other end of a connected local socket, or -1.
int64_t PeerUid(const QLocalSocket& socket) {
    // A socket with no descriptor, or a failed SO_PEERCRED query, yields -1, which never equals
    // the non-negative uid SameUser compares with.
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0) {
        return -1;
    }
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return -1;
    }
    return credentials.uid;
}

bool SameUser(const QLocalSocket& socket) {
    return PeerUid(socket) == static_cast<int64_t>(getuid());
}

// Least significant byte first; GetU32 reads the same order and expects four bytes at the offset.
void PutU32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

uint32_t GetU32(const QByteArray& in, qsizetype at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    }
    return v;
}

// A whole message: the count, then each argument as length and bytes.
QByteArray EncodeArguments(const std::vector<std::string>& arguments) {
    // Example: {"ab"} gives a 10-byte body (count 1, length 2, then "ab") and a 14-byte message
    // whose first word is 10.
    QByteArray body;
    PutU32(body, static_cast<uint32_t>(arguments.size()));
    for (const std::string& a : arguments) {
        PutU32(body, static_cast<uint32_t>(a.size()));
        body.append(a.data(), static_cast<qsizetype>(a.size()));
    }
    QByteArray message;
    PutU32(message, static_cast<uint32_t>(body.size()));
    return message + body;
}

// The arguments of a complete body; false on any inconsistency.
bool DecodeArguments(const QByteArray& body, std::vector<std::string>& arguments) {
    if (body.size() < 4) {
        return false;
    }
    const uint32_t count = GetU32(body, 0);
    if (count > kMaxHandOffArguments) {
        return false;
    }
    qsizetype at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (body.size() - at < 4) {
            return false;
        }
        const uint32_t length = GetU32(body, at);
        at += 4;
        // Widening to 64 bits keeps the comparison exact for lengths near the 32-bit limit.
        if (length > static_cast<uint64_t>(body.size() - at)) {
            return false;
        }
        arguments.emplace_back(body.constData() + at, length);
        at += length;
    }
    // Trailing bytes after the last argument make the body inconsistent.
    return at == body.size();
}

bool MakePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    // EEXIST is accepted, so a folder already there is used only when the safety check passes.
    return InstanceFolderIsSafe(folder);
}

}  // namespace

bool InstanceFolderIsSafe(const std::string& folder) {
    struct stat info {};
    // lstat does not follow a link, so a link to a folder fails S_ISDIR.
    if (folder.empty() || lstat(folder.c_str(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string InstanceSocketFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && *runtime && InstanceFolderIsSafe(runtime)) {
        return runtime;
    }
    std::error_code error;
    // The per-user name, such as jamvera-1000, keeps users apart under a shared temporary folder;
    // an error finding that folder gives an empty result.
    const std::string folder =
        (std::filesystem::temp_directory_path(error) / ("jamvera-" + std::to_string(getuid())))
            .string();
    return !error && MakePrivateFolder(folder) ? folder : std::string();
}

struct InstanceListener::State {
    QLocalServer server;
    uint32_t tag = 0;
    Handler handler;

    void accept() {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            // Each accepted socket deletes itself once it disconnects.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!SameUser(*socket)) {
                socket->abort();
                continue;
            }
            QByteArray greeting;
            PutU32(greeting, tag);
            socket->write(greeting);
            // The buffer is shared with the read lambda so partial reads accumulate per connection
            // for as long as the socket lives.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [this, socket, buffer] { read(*socket, *buffer); });
        }
    }

    void read(QLocalSocket& socket, QByteArray& buffer) {
        buffer += socket.readAll();
        if (buffer.size() < 4) {
            return;
        }
        const uint32_t size = GetU32(buffer, 0);
        // More bytes than the announced body, or an announced body above the limit, ends the
        // connection without a reply.
        if (size > kMaxHandOffBytes || buffer.size() > 4 + static_cast<qsizetype>(size)) {
            socket.abort();
            return;
        }
        if (buffer.size() < 4 + static_cast<qsizetype>(size)) {
            return;
        }
        std::vector<std::string> arguments;
        const bool ok = DecodeArguments(buffer.mid(4), arguments);
        // The reply byte is sent and the connection closed before the handler runs, so the sender
        // is not held up by the handler's work.
        socket.write(ok ? "\1" : "\0", 1);
        socket.flush();
        socket.disconnectFromServer();
        if (ok && handler) {
            handler(arguments);
        }
    }
};

InstanceListener::InstanceListener() : state_(std::make_unique<State>()) {}

InstanceListener::~InstanceListener() = default;

bool InstanceListener::listen(const std::string& socketPath, uint32_t tag, Handler handler) {
    const std::string folder = std::filesystem::path(socketPath).parent_path().string();
    if (!InstanceFolderIsSafe(folder)) {
        return false;
    }
    state_->tag = tag;
    state_->handler = std::move(handler);
    // UserAccessOption restricts access to the socket file to this user.
    state_->server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&state_->server, &QLocalServer::newConnection, &state_->server,
                     [this] { state_->accept(); });
    const QString path = QString::fromStdString(socketPath);
    // A socket someone answers on belongs to a running instance; one that no
    // one answers on is left from an ended instance.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
        return false;
    }
    QLocalServer::removeServer(path);
    return state_->server.listen(path);
}

void InstanceListener::close() {
    state_->server.close();
}

bool HandOffToRunningInstance(const std::string& socketPath, uint32_t tag,
                              const std::vector<std::string>& arguments, int timeoutMs) {
    const std::string folder = std::filesystem::path(socketPath).parent_path().string();
    if (!InstanceFolderIsSafe(folder)) {
        return false;
    }
    const QByteArray message = EncodeArguments(arguments);
    // Limits are checked before connecting; message.size() - 4 is the body size the listener
    // compares with kMaxHandOffBytes.
    if (arguments.size() > kMaxHandOffArguments || message.size() - 4 > kMaxHandOffBytes) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(timeoutMs) || !SameUser(socket)) {
        return false;
    }
    QByteArray greeting;
    while (greeting.size() < 4) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs)) {
            return false;
        }
        // Reads at most the missing bytes, so anything past the greeting stays unread.
        greeting += socket.read(4 - greeting.size());
    }
    if (GetU32(greeting, 0) != tag) {
        return false;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs)) {
        return false;
    }
    const QByteArray answer = socket.read(1);
    // Only the byte 1 counts as accepted; a 0, or a connection closed without a byte, gives false.
    return answer.size() == 1 && answer[0] == '\1';
}
