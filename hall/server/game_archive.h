#pragma once

#include <QString>
#include <QtSql/QSqlDatabase>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "hall/server/game_log.h"

namespace hall {

using ArchivedGame = GameLog::Entry;

// The hall server's archive of every game, on an embedded SQLite file or on PostgreSQL, through
// Qt SQL with the same statements: a game's row when it begins, its moves and snapshot in one
// transaction per change (SQLite in WAL mode, so a reader never waits for the writer), and its
// result with the ".go" record and the SGF when it ends. What it was given survives a crash of
// the server at any point.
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
    const QString& lastError() const { return m_lastError; }

private:
    explicit GameArchive(QString connectionName);
    bool Prepare(QString* why);
    bool Fail(const QString& what);

    QString m_connectionName;  // of Qt's database connection
    int64_t m_nextGame = 1;
    std::map<int64_t, size_t> m_storedMoves;  // per running game, how many moves the table holds
    QString m_lastError;
};

}  // namespace hall
