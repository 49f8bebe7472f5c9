/*
 * Lets one process hold a lock file and answer on a local socket beside it, both named from the
 * same folder and name. Acquire takes the lock before touching the socket, and Release goes the
 * opposite way. A process whose Acquire failed can still call AskRunningToRaise, which needs only
 * the socket path and waits for a short reply.
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");

} // namespace

CSingleInstance::CSingleInstance(const QString& name, const QString& folder)
    : m_name(name), m_folder(folder.isEmpty() ? DefaultFolder() : folder) {}

CSingleInstance::~CSingleInstance() {
    Release();
}

QString CSingleInstance::DefaultFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A variable that names a folder that doesn't exist also falls through to /tmp.
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
        return QString::fromLocal8Bit(runtime);
    return QStringLiteral("/tmp");
}

QString CSingleInstance::LockPath() const {
    return QDir(m_folder).filePath(m_name + QStringLiteral(".lock"));
}

QString CSingleInstance::ServerPath() const {
    return QDir(m_folder).filePath(m_name + QStringLiteral(".socket"));
}

bool CSingleInstance::Acquire() {
    if (m_held)
        return true;
    m_lock = std::make_unique<QLockFile>(LockPath());
    // Only a lock whose process is gone counts as stale, however old.
    m_lock->setStaleLockTime(0);
    // A wait of 0 makes a second copy fail at once instead of blocking its start.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    m_held = true;
    // Holding the lock, any socket left there is a dead copy's.
    QLocalServer::removeServer(ServerPath());
    m_server = std::make_unique<QLocalServer>();
    // Must be set before listen, which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
    m_server->listen(ServerPath());
    return true;
}

void CSingleInstance::OnConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(kRaise.trimmed())) {
                socket->write("ok\n");
                socket->flush();
                emit raiseRequested();
            }
        });
    }
}

bool CSingleInstance::AskRunningToRaise(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(ServerPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    socket.flush();
    // Connecting and waiting for the reply each get the full timeout: with 1000 ms the call may
    // block for about two seconds.
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

void CSingleInstance::Release() {
    if (m_server) {
        // The socket goes while the lock is still held; otherwise a new copy could already be
        // listening on the same path.
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
    m_held = false;
}
