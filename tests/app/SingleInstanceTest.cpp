/*
 * Checks that one running copy of the program keeps a second from starting, first on the guard
 * object alone and then through the application's start-up. Each test gives its guards a fresh
 * temporary folder, and copies compete only because they share both the name and that folder. The
 * request to come to the front needs two threads: one asks and blocks while the test's own thread
 * runs the event loop that answers. The start-up test moves the user's folders by environment
 * variables, so these must be set before the application object is made.
 */
#include "app/SingleInstance.h"
#include "app/KorvelApp.h"

#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "tests/data/TempFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

TEST(SingleInstanceTest, TheSecondCopyIsRefusedAndAsksTheFirstToTheFront) {
    CTempFolder folder;
    CSingleInstance first(QStringLiteral("korvel"), Q(folder.Root()));
    ASSERT_TRUE(first.Acquire());
    CSingleInstance second(QStringLiteral("korvel"), Q(folder.Root()));
    EXPECT_FALSE(second.Acquire());

    // Both flags are plain bools: this one is set on the loop's own thread, and the other is read
    // only after the asking thread has been joined.
    bool raised = false;
    QEventLoop loop;
    QObject::connect(&first, &CSingleInstance::raiseRequested, &loop, [&] {
        raised = true;
        loop.quit();
    });
    bool answered = false;
    // The first copy answers from its event loop, as it would in its process.
    std::thread asker([&] { answered = second.AskRunningToRaise(5000); });
    // Without this timer a request that never arrives would leave the loop running for good; with
    // it the loop ends after 5 seconds and the checks below fail.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(5000);
    loop.exec();
    asker.join();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(answered);

    // Once the first copy has gone, the next start runs.
    first.Release();
    EXPECT_TRUE(second.Acquire());
}

TEST(SingleInstanceTest, NobodyToAskWhenNoCopyRuns) {
    CTempFolder folder;
    CSingleInstance lonely(QStringLiteral("korvel"), Q(folder.Root()));
    EXPECT_FALSE(lonely.AskRunningToRaise(200));
}

// The environment of one test: the user's folders point into the test's own.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as the literals
    // used here do. The old value is copied before the variable is set, because setting it may
    // invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that existed but was empty is put back as empty; one that did not exist is
    // removed again.
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST(SingleInstanceTest, ASecondStartSaysSoAndLeavesTheSettingsAlone) {
    CTempFolder folder;
    folder.MakeFolder("config");
    folder.MakeFolder("runtime");
    ScopedEnv config("XDG_CONFIG_HOME", folder.Os("config").string());
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Os("runtime").string());
    // The running copy, by the name this program goes by.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    CSingleInstance running(name, Q(folder.Os("runtime")));
    ASSERT_TRUE(running.Acquire());

    CRecordingMessageService messages;
    CScopedMessageService scoped(&messages);
    {
        CKorvelApp app;
        app.UseMessageService(&messages);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_FALSE(app.SettingsLoaded());
        app.ExitInstance();
    }
    // Stops the test unless there was exactly one message, so that reading the first one below is
    // valid.
    ASSERT_EQ(1u, messages.Count());
    EXPECT_EQ(LoadStringId(573).str(), messages.Requests()[0].text);
    EXPECT_EQ(MB_ICONEXCLAMATION, messages.Requests()[0].style & MB_ICONMASK);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Os("config")));
}

} // namespace
