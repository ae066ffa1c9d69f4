#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

// Another program's hold on an SQLite store's write lock (BEGIN EXCLUSIVE), taken on a thread
// of its own (a Qt SQL connection belongs to its thread) and kept until release() or the end
// of the object.
class StoreLock {
  public:
    explicit StoreLock(QString path) : path_(std::move(path)) {}
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Returns once the lock is held; false, having failed the test, when it cannot be taken.
    bool take() {
        if (holder_.joinable()) {
            return true;
        }
        std::promise<bool> taken;
        std::future<bool> isTaken = taken.get_future();
        holder_ = std::thread([this, taken = std::move(taken)]() mutable { hold(taken); });
        const bool held = isTaken.get();
        EXPECT_TRUE(held) << "the store's lock could not be taken";
        return held;
    }

    void release() {
        if (!holder_.joinable()) {
            return;
        }
        released_.set_value();
        holder_.join();
    }

  private:
    void hold(std::promise<bool>& taken) {
        const QString name = QStringLiteral("lock-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            locker.setDatabaseName(path_);
            bool held = locker.open();
            std::optional<QSqlQuery> lock;
            if (held) {
                lock.emplace(locker);
                held = lock->exec(QStringLiteral("BEGIN EXCLUSIVE"));
            }
            taken.set_value(held);
            released_.get_future().wait();
            if (held) {
                lock->exec(QStringLiteral("ROLLBACK"));
            }
            lock.reset();
            locker.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QString path_;
    std::thread holder_;
    std::promise<void> released_;
};
