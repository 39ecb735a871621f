#pragma once
#include <map>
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
    // Since the last Fail, each synced file (by path) with its bytes as of its last sync: what a
    // power cut would leave. Files never synced are missing, as a cut may lose them whole.
    static std::map<std::string, std::string> Durable();
};
