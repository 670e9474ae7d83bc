#pragma once
// ContentError: the first problem found while loading one content file: which file, where in it
// (a JSON pointer whose first step, /root, is the file's top-level value) and what is wrong.
//
// Loading stops at the first problem, so a broken file yields exactly one line:
//   content: assets/menu.json: /root/children/1/components/0/fields/m_fadeTime: expected a number,
//   got "fast"
// The compiler, the instance builder and the bundle reader all report through one of these; the
// public entry points (SceneFile, Template, Bundle, AssetDatabase) log it.
#include <string>
#include <string_view>

#include "engine/content/ContentJson.h"

namespace engine {

class ContentError {
public:
    explicit ContentError(std::string file) : m_file(std::move(file)) {}

    const std::string& File() const { return m_file; }
    bool HasError() const { return m_hasError; }
    const std::string& Path() const { return m_path; }
    const std::string& Message() const { return m_message; }

    // Keeps the first problem only. Returns false so that a caller can `return error.Set(...)`.
    bool Set(std::string path, std::string message);
    // "content: FILE: PATH: MESSAGE" (the path is left out when there is none).
    std::string Line() const { return "content: " + Text(); }
    // "FILE: PATH: MESSAGE", for a problem quoted inside another file's error line.
    std::string Text() const;
    // Writes Line() as an error line; does nothing when there is no problem.
    void Log() const;

    // One step of a JSON pointer: '~' and '/' inside a key are escaped as "~0" and "~1".
    static std::string PointerStep(std::string_view key);
    // A JSON value as an error message quotes it: "fast" (quoted, shortened), 3, true, null,
    // an array, an object.
    static std::string Describe(const ContentJson& value);

private:
    std::string m_file;
    std::string m_path;
    std::string m_message;
    bool m_hasError = false;
};

}  // namespace engine
