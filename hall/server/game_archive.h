#pragma once

#include <QString>
#include <QtSql/QSqlDatabase>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "hall/server/game_log.h"
#include "hall/server/job_thread.h"

namespace hall {

using ArchivedGame = GameLog::Entry;

// The hall server's archive of every game, on an embedded SQLite file or on PostgreSQL, through
// Qt SQL with the same statements: a game's row when it begins, its moves and snapshot in one
// transaction per change (SQLite in WAL mode, so a reader never waits for the writer), and its
// result with the ".go" record and the SGF when it ends.
//
// The database is worked on a thread of its own, so that no table waits for the disk: a change
// is handed over and written a moment later, in the order given; a read waits for every change
// handed over before it. Closing the archive writes everything it was given. A crash of the
// server loses at most the changes still on their way (the queue is normally empty within a
// millisecond); everything written is kept.
class GameArchive : public GameLog {
public:
    // "sqlite:PATH", or "postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE". Null, with the
    // reason, when the database cannot be opened or its tables made.
    static std::unique_ptr<GameArchive> Open(const QString& connection, QString* why);
    ~GameArchive() override;

    int64_t Begin(const Start& start) override;
    void Progress(int64_t game, std::span<const go::MoveRecord> moves, const std::vector<uint8_t>& snapshot) override;
    void End(int64_t game, const Finish& finish) override;

    std::vector<Unfinished> Running() const override;
    std::vector<Entry> Recent(int count) const override;
    std::optional<std::vector<uint8_t>> Record(int64_t game) const override;
    std::optional<std::string> Sgf(int64_t game) const override;
    // A game's moves as the archive holds them.
    std::vector<go::MoveRecord> Moves(int64_t game) const;
    // The last error of a write, empty when every write went through.
    QString lastError() const;

private:
    explicit GameArchive(QString connectionName);
    // On the worker thread, each of these.
    bool Connect(const QString& connection, QString* why);
    bool Prepare(QString* why);
    void Fail(const QString& what);
    void Insert(int64_t game, const Start& start);
    void Store(int64_t game, const std::vector<go::MoveRecord>& moves, const std::vector<uint8_t>& snapshot);
    void Finalise(int64_t game, const Finish& finish);
    std::vector<Unfinished> ReadRunning() const;
    std::vector<Entry> ReadRecent(int count) const;
    std::vector<go::MoveRecord> ReadMoves(int64_t game) const;
    std::optional<std::vector<uint8_t>> ReadRecord(int64_t game) const;
    std::optional<std::string> ReadSgf(int64_t game) const;

    const QString m_connectionName;  // of Qt's database connection, which lives on m_worker
    int64_t m_nextGame = 1;          // the number Begin gives next; the caller's thread's own
    // The worker's own:
    std::map<int64_t, size_t> m_storedMoves;  // per running game, how many moves the table holds
    QString m_lastError;
    // Last, so that it is gone, its queue written, before anything it uses.
    mutable JobThread m_worker;
};

}  // namespace hall
