#pragma once
#include <string>

// A SQLite VFS over the default one that fails one kind of call, as a full disk or a failing
// device would, for the store's tests: KeyValueStore::Open(file, FaultyVfs::kName).
class FaultyVfs {
public:
    static constexpr const char* kName = "faulty";
    enum class Call { None, Open, Read, Write, Sync, ShmMap };

    // From now on the `nth` call (counting from 1) of `call` and every later one fails with
    // `code`; Call::None makes the VFS pass everything through.
    static void Fail(Call call, int nth, int code);
    static void Heal() { Fail(Call::None, 0, 0); }
    static int Count(Call call);  // calls of that kind since the last Fail
};
