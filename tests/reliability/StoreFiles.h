#pragma once
// Helpers for tests that damage the preferences file on disk: raw reads and writes, SQL run
// straight against the file (as another program or an older version would), whether permission
// bits bind this process (they do not bind root), and deterministic noise.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kq_reliability {

inline std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// Runs `sql` on the database file with SQLite itself; the rows of the last statement, each one
// text (columns joined with "|").
inline std::vector<std::string> RunSql(const std::string& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* database = nullptr;
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(database);
        return rows;
    }
    char* error = nullptr;
    const int code = sqlite3_exec(
        database, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            std::string row;
            for (int i = 0; i < columns; ++i) {
                row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(database);
    return rows;
}

inline bool PermissionsBindUs() {
    return ::geteuid() != 0;
}

// Deterministic noise: a 4 KiB block of pseudo-random bytes, repeated (fast to make in megabytes).
inline std::string NoiseBytes(size_t count, unsigned seed) {
    std::string block(4096, '\0');
    for (char& byte : block) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    std::string bytes;
    bytes.reserve(count);
    while (bytes.size() + block.size() <= count) {
        bytes += block;
    }
    bytes.append(block, 0, count - bytes.size());
    return bytes;
}

}  // namespace kq_reliability
