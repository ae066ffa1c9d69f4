#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// This test program started again in one of the roles of child_roles.h, for what needs a
// process of its own: a second station appending at once, a process killed mid-record, a lock
// held from outside, a file size limit.
class ChildProcess {
  public:
    explicit ChildProcess(const QStringList& role);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The child's next line on standard output; empty when it ended or took a minute.
    QString nextLine();
    // Closes the child's standard input, which a waiting role takes as its cue to go on.
    void closeInput();
    // Ends the child at once, as SIGKILL does.
    void kill();
    // Waits for the child to end by itself; its exit code, -1 when it crashed or hung.
    int finish();
    qint64 id() const { return process_.processId(); }
    QString errors();

  private:
    QProcess process_;
};

// The entry point of a child: runs the role named in `arguments`, gives the exit code.
int runChildRole(const QStringList& arguments);

// The first argument that makes the test program run as a child.
inline const char* childRoleFlag = "--audit-child";
