#pragma once
// ScriptReader: the lines of a play script, read for GameApp from a file or from standard input
// ("-") within bounds, so that a script that is not one (a device, an endless line) ends the run
// with one line instead of growing without limit.
//
//   source                                        | outcome
//   ----------------------------------------------+--------------------------------------------
//   a regular file up to kMaxFileBytes, a pipe,   | read; standard input may also be a terminal
//   a socket                                      | or a socket
//   a regular file larger than kMaxFileBytes      | refused: "... is larger than ..."
//   anything else (/dev/zero, a folder, a device) | refused: "... is not a regular file or a pipe"
//   a line longer than kMaxLineBytes              | refused: "script line N: longer than ..."
//   more than kMaxFileBytes from a pipe           | refused the same way as a large file
// Lines end at '\n'; the last line needs none. A byte-order mark before the first line is the
// parser's to skip. Paths in refusals are quoted with LogQuote.
//
// Owns the descriptor it opened (not standard input). Main thread only.
#include <cstddef>
#include <string>

namespace app {

class ScriptReader {
public:
    static constexpr size_t kMaxLineBytes = size_t{64} << 10;
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    explicit ScriptReader(const std::string& path);
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // Empty while the script can be read; the one-line reason once it cannot.
    const std::string& Error() const { return m_error; }
    // The next line (without its '\n'); false at the end of the script or on an error.
    bool Next(std::string& line);
    int LineNumber() const { return m_lineNumber; }

private:
    void CheckSource();
    // Reads more into the buffer; false at the end of input or on an error.
    bool Fill();

    std::string m_path;
    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_ended = false;
    std::string m_buffer;
    size_t m_bytesRead = 0;
    int m_lineNumber = 0;
    std::string m_error;
};

}  // namespace app
