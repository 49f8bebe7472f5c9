#pragma once
// Only one copy of the game runs per user. The first copy holds a lock file
// named after the program in the user's runtime folder (or the temporary
// folder) for as long as it runs, and listens next to it; a second copy that
// cannot take the lock asks the first, through that channel, to bring its
// window to the front. A copy that died leaves a lock that the next start
// recognises and takes over.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's name (the executable's, without folder); folder:
    // where the lock lives, empty for the default.
    explicit CSingleInstance(const QString& name, const QString& folder = QString());
    ~CSingleInstance() override;

    // $XDG_RUNTIME_DIR, or /tmp when it is not set.
    static QString DefaultFolder();

    // True when this copy now holds the lock (and answers later copies).
    bool Acquire();
    // A later copy: asks the one holding the lock to come to the front.
    // True when it answered.
    bool AskRunningToRaise(int timeoutMs = 1000);
    void Release();
    bool IsHeld() const { return m_held; }

    QString LockPath() const;
    QString ServerPath() const;

signals:
    // Another copy started and wants this one's window in front.
    void raiseRequested();

private:
    void OnConnection();

    QString m_name;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_held = false;
};
