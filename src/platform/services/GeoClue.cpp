/*
 * Asks GeoClue for the device's position over the D-Bus system bus. Connect opens a connection,
 * gets a client object from the manager and gives it the game's id; Start sets the wanted accuracy
 * and distance on that client and starts it; Position then polls it for its latest location. Each
 * request blocks until the answer or a timeout, so the caller waits with it. The connection and
 * the client's path live in Bus, which GeoClue owns and which must outlast the final Stop.
 */
#include "platform/services/GeoClue.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tw {
namespace {

constexpr const char* kService = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kManager = "org.freedesktop.GeoClue2.Manager";
constexpr const char* kClient = "org.freedesktop.GeoClue2.Client";
constexpr const char* kLocation = "org.freedesktop.GeoClue2.Location";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
/// The name under which the service lists the game among the programs that asked for the position.
constexpr const char* kDesktopId = "tarnwick";
/// GeoClue's levels of accuracy: a city, a street, exact.
constexpr uint32_t kCity = 4, kStreet = 6, kExact = 8;
// The limit holds for each call, not for a whole method: a full Position makes six calls, so it
// can take up to about 3 seconds.
constexpr int kCallTimeoutMs = 500;

// Owns one reference to a message and gives it back at the end. Copying is barred, since two
// owners would release the same reference twice.
struct Message {
    DBusMessage* message = nullptr;
    explicit Message(DBusMessage* made) : message(made) {}
    ~Message() {
        if (message) dbus_message_unref(message);
    }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
};

// Both limits belong to the finer level: 100 asks for exact, 1000 for a street, 1001 for a city.
uint32_t AccuracyLevel(float metres) {
    if (metres <= 100) return kExact;
    return metres <= 1000 ? kStreet : kCity;
}

}  // namespace

// client stays empty until the manager has named an object, and Stop relies on that.
struct GeoClue::Bus {
    DBusConnection* connection = nullptr;
    std::string client;

    ~Bus() {
        if (!connection) return;
        // libdbus wants a private connection closed before its last reference is dropped.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }

    /// Sends a call and waits for its answer; none when the call fails.
    std::unique_ptr<Message> Call(DBusMessage* call) const {
        // Takes over the call's reference, so that it is released however the call ends; callers
        // must not release or reuse it.
        Message sent(call);
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, kCallTimeoutMs, &error);
        // The reason for a failure is dropped here; callers learn only that there is no reply.
        dbus_error_free(&error);
        return reply ? std::make_unique<Message>(reply) : nullptr;
    }

    DBusMessage* Method(const std::string& path, const char* interface, const char* name) const {
        return dbus_message_new_method_call(kService, path.c_str(), interface, name);
    }

    // value is the address of the value, as libdbus expects: for a string, the address of a char
    // pointer. type must match what it points to.
    bool SetProperty(const char* name, int type, const void* value) const {
        DBusMessage* call = Method(client, kProperties, "Set");
        const char* interface = kClient;
        DBusMessageIter args, variant;
        dbus_message_iter_init_append(call, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &interface);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &name);
        // A variant names its content by a signature, here the one type code as a text, so this
        // serves basic types alone.
        const char signature[2] = {static_cast<char>(type), 0};
        dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, signature, &variant);
        dbus_message_iter_append_basic(&variant, type, value);
        dbus_message_iter_close_container(&args, &variant);
        return Call(call) != nullptr;
    }

    /// Opens the variant of a property's answer; false when there is none of that type.
    bool GetProperty(const std::string& path, const char* interface, const char* name, int type,
                     std::unique_ptr<Message>& reply, DBusMessageIter& value) const {
        DBusMessage* call = Method(path, kProperties, "Get");
        dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
        // The reply is handed out along with the iterator, which reads from the message's memory.
        // The caller must keep reply for as long as it uses value.
        reply = Call(call);
        DBusMessageIter args;
        if (!reply || !dbus_message_iter_init(reply->message, &args) ||
            dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_VARIANT)
            return false;
        dbus_message_iter_recurse(&args, &value);
        return dbus_message_iter_get_arg_type(&value) == type;
    }

    // Gives 0 when the call fails or the property is no double, so the caller cannot tell that
    // from a true 0.
    double Number(const std::string& path, const char* name) const {
        std::unique_ptr<Message> reply;
        DBusMessageIter value;
        double number = 0;
        if (GetProperty(path, kLocation, name, DBUS_TYPE_DOUBLE, reply, value))
            dbus_message_iter_get_basic(&value, &number);
        return number;
    }
};

std::unique_ptr<GeoClue> GeoClue::Connect() {
    DBusError error;
    dbus_error_init(&error);
    auto bus = std::make_unique<Bus>();
    // Being private, the connection can be closed by Bus without cutting off other users of the
    // bus in this process.
    bus->connection = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
    dbus_error_free(&error);
    if (!bus->connection) return nullptr;
    // By default libdbus ends the whole process when a bus connection is lost.
    dbus_connection_set_exit_on_disconnect(bus->connection, false);
    // The manager hands each program a client object of its own; the bus starts the service when it is installed.
    const std::unique_ptr<Message> reply = bus->Call(bus->Method(kManagerPath, kManager, "GetClient"));
    const char* path = nullptr;
    if (!reply || !dbus_message_get_args(reply->message, nullptr, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID))
        return nullptr;
    // path points into the reply, so it is copied while the reply still lives.
    bus->client = path;
    const char* desktopId = kDesktopId;
    // GeoClue wants the id before the client is started. On failure the bus closes as it goes out
    // of scope.
    if (!bus->SetProperty("DesktopId", DBUS_TYPE_STRING, &desktopId)) return nullptr;
    return std::unique_ptr<GeoClue>(new GeoClue(std::move(bus)));
}

GeoClue::GeoClue(std::unique_ptr<Bus> bus) : m_bus(std::move(bus)) {}

GeoClue::~GeoClue() {
    // Runs while m_bus still exists; the connection closes afterwards, when the member is
    // destroyed.
    Stop();
}

bool GeoClue::Start(float accuracyInMeters, float distanceInMeters) {
    const uint32_t level = AccuracyLevel(accuracyInMeters);
    // A negative float has no defined conversion to an unsigned number, so it becomes 0 first.
    // Fractions are cut: 12.9 gives 12.
    const uint32_t threshold = static_cast<uint32_t>(distanceInMeters < 0 ? 0 : distanceInMeters);
    m_bus->SetProperty("RequestedAccuracyLevel", DBUS_TYPE_UINT32, &level);
    m_bus->SetProperty("DistanceThreshold", DBUS_TYPE_UINT32, &threshold);
    // The result tells only whether Start was answered; a property that could not be set does not
    // stop it.
    return m_bus->Call(m_bus->Method(m_bus->client, kClient, "Start")) != nullptr;
}

// Three outcomes: a fix, nothing while the client has no position yet, and an exception when the
// client's location cannot be read.
std::optional<LocationService::Fix> GeoClue::Position() {
    std::unique_ptr<Message> reply;
    DBusMessageIter value;
    if (!m_bus->GetProperty(m_bus->client, kClient, "Location", DBUS_TYPE_OBJECT_PATH, reply, value))
        throw std::runtime_error("the location service does not answer");
    const char* path = nullptr;
    dbus_message_iter_get_basic(&value, &path);
    // The client names "/" until it has found a position.
    if (!path || std::string(path) == "/") return std::nullopt;
    const std::string location = path;
    LocationService::Fix fix;
    fix.latitude = static_cast<float>(m_bus->Number(location, "Latitude"));
    fix.longitude = static_cast<float>(m_bus->Number(location, "Longitude"));
    fix.altitude = static_cast<float>(m_bus->Number(location, "Altitude"));
    fix.horizontalAccuracy = static_cast<float>(m_bus->Number(location, "Accuracy"));
    // A single accuracy is read, so it stands for the height as well.
    fix.verticalAccuracy = fix.horizontalAccuracy;
    std::unique_ptr<Message> stamp;
    DBusMessageIter when;
    // The struct holds seconds, then microseconds: 1700000000 and 250000 give 1700000000.25.
    // Without it, the fix keeps its initial timestamp.
    if (m_bus->GetProperty(location, kLocation, "Timestamp", DBUS_TYPE_STRUCT, stamp, when)) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&when, &field);
        uint64_t seconds = 0, microseconds = 0;
        dbus_message_iter_get_basic(&field, &seconds);
        if (dbus_message_iter_next(&field)) dbus_message_iter_get_basic(&field, &microseconds);
        fix.timestamp = static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6;
    }
    return fix;
}

void GeoClue::Stop() {
    // The answer is ignored, and the client and the connection are kept.
    if (m_bus && !m_bus->client.empty()) m_bus->Call(m_bus->Method(m_bus->client, kClient, "Stop"));
}

}  // namespace tw
