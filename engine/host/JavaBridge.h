#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Scene;

// A value crossing the Java bridge: none, text, int, long, float or bool.
using JavaValue = std::variant<std::monostate, std::string, int, std::int64_t, float, bool>;

// The Android side of the bridge. A device build talks to the JVM; the desktop build and the
// tests plug in a simulated host that answers the same calls.
class JavaHost {
public:
    virtual ~JavaHost() = default;
    // A method of the current activity.
    virtual JavaValue CallActivity(const std::string& method, const std::vector<JavaValue>& args) = 0;
    // A method of a class's singleton instance (the advert bridge, for one).
    virtual JavaValue CallSingleton(const std::string& className, const std::string& method,
                                    const std::vector<JavaValue>& args) = 0;
    // A static method of a class (the activity's class, for one); a host that has none answers none.
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& args) {
        (void)className, (void)method, (void)args;
        return {};
    }
    // Once a frame on the main thread, before the queued messages are delivered: a host that
    // answers later (the simulated one) sends what is due here.
    virtual void Poll() {}
};

// Calls into the host application and messages back from it. Messages may arrive on any
// thread; they wait in a queue until the frame loop delivers them on the main thread.
class JavaBridge {
public:
    // Null leaves the bridge without a host: calls return none (said once in the log).
    static void SetHost(std::shared_ptr<JavaHost> host);
    static bool HasHost();

    // A host call that fails (a Java exception) is logged as an error and answers none.
    static JavaValue CallActivity(const std::string& method, const std::vector<JavaValue>& args = {});
    static JavaValue CallSingleton(const std::string& className, const std::string& method,
                                   const std::vector<JavaValue>& args = {});
    static JavaValue CallStatic(const std::string& className, const std::string& method,
                                const std::vector<JavaValue>& args = {});

    // A result read as one kind; the fallback when it holds another.
    static std::string AsString(const JavaValue& value, const std::string& fallback = {});
    static int AsInt(const JavaValue& value, int fallback = 0);
    static std::int64_t AsLong(const JavaValue& value, std::int64_t fallback = 0);
    static float AsFloat(const JavaValue& value, float fallback = 0.0f);
    static bool AsBool(const JavaValue& value, bool fallback = false);

    // Host to game: `method` with the text `message` for every component of the active scene
    // object named `objectName` that registered such a method. Safe from any thread.
    static void SendMessage(std::string objectName, std::string method, std::string message);
    // Polls the host, then delivers the messages queued so far, in the order sent. Main thread,
    // once a frame.
    static void DeliverMessages(Scene& scene);
    static std::size_t PendingMessageCount();
    static void ClearMessages();
};

}  // namespace engine
