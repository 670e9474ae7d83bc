#pragma once
// UiTypes: makes sure every UI and animator component type (and the enums their fields use) is in
// the TypeRegistry. Each type registers itself from its own source file; in a binary that links
// the UI library without whole-archive linking, the linker may leave those files out, and with
// them their registrations. Calling EnsureRegistered once at start-up pulls every one of them in.
// Idempotent: a type already registered is left as it is.
namespace engine {

class UiTypes {
public:
    static void EnsureRegistered();
};

}  // namespace engine
