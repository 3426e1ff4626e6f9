"""Reads a running program's widgets through AT-SPI, the desktop's accessibility
service on D-Bus, as a screen reader would: no pixels, no log lines.

Talks D-Bus through libdbus, as xclient talks X through Xlib, so that any Python 3
runs the tests, not only the one Debian's D-Bus bindings are built for."""
import ctypes
import ctypes.util
import os
import time

_dbus = ctypes.CDLL(ctypes.util.find_library("dbus-1"))


class _Error(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("message", ctypes.c_char_p),
                ("bits", ctypes.c_uint), ("padding", ctypes.c_void_p)]


# DBusMessageIter is opaque, 72 bytes on 64-bit systems: room to spare.
_Iter = ctypes.c_void_p * 16
_error_p = ctypes.POINTER(_Error)
_iter_p = ctypes.POINTER(_Iter)
for _name, _result, _arguments in [
        ("dbus_error_init", None, [_error_p]),
        ("dbus_error_free", None, [_error_p]),
        ("dbus_connection_open_private", ctypes.c_void_p, [ctypes.c_char_p, _error_p]),
        ("dbus_bus_register", ctypes.c_uint, [ctypes.c_void_p, _error_p]),
        ("dbus_connection_close", None, [ctypes.c_void_p]),
        ("dbus_connection_unref", None, [ctypes.c_void_p]),
        ("dbus_message_new_method_call", ctypes.c_void_p,
         [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p]),
        ("dbus_message_unref", None, [ctypes.c_void_p]),
        ("dbus_connection_send_with_reply_and_block", ctypes.c_void_p,
         [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int, _error_p]),
        ("dbus_message_iter_init_append", None, [ctypes.c_void_p, _iter_p]),
        ("dbus_message_iter_append_basic", ctypes.c_uint,
         [_iter_p, ctypes.c_int, ctypes.c_void_p]),
        ("dbus_message_iter_init", ctypes.c_uint, [ctypes.c_void_p, _iter_p]),
        ("dbus_message_iter_get_arg_type", ctypes.c_int, [_iter_p]),
        ("dbus_message_iter_get_basic", None, [_iter_p, ctypes.c_void_p]),
        ("dbus_message_iter_recurse", None, [_iter_p, _iter_p]),
        ("dbus_message_iter_next", ctypes.c_uint, [_iter_p])]:
    getattr(_dbus, _name).restype = _result
    getattr(_dbus, _name).argtypes = _arguments

# A Qt program answers from its event loop: a busy one answers late, not never.
CALL_TIMEOUT_MS = 5000
_STRINGS = {ord("s"), ord("o"), ord("g")}
_ARRAY, _STRUCT, _VARIANT = ord("a"), ord("r"), ord("v")
_INT32, _UINT32 = ord("i"), ord("u")
ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT = "/org/a11y/atspi/accessible/root"


class DBusError(Exception):
    pass


def _read(iterator):
    """The values from the iterator's position on, as Python values."""
    values = []
    while True:
        kind = _dbus.dbus_message_iter_get_arg_type(iterator)
        if kind == 0:
            return values
        if kind in _STRINGS:
            text = ctypes.c_char_p()
            _dbus.dbus_message_iter_get_basic(iterator, ctypes.byref(text))
            values.append(text.value.decode("utf-8"))
        elif kind in (_INT32, _UINT32):
            number = ctypes.c_int32() if kind == _INT32 else ctypes.c_uint32()
            _dbus.dbus_message_iter_get_basic(iterator, ctypes.byref(number))
            values.append(number.value)
        elif kind in (_ARRAY, _STRUCT, _VARIANT):
            inner = _Iter()
            _dbus.dbus_message_iter_recurse(iterator, inner)
            items = _read(inner)
            values.append(items[0] if kind == _VARIANT else
                          tuple(items) if kind == _STRUCT else items)
        else:
            values.append(None)  # a type these questions never need
        _dbus.dbus_message_iter_next(iterator)


class Bus:
    """A private connection to one D-Bus bus, for blocking method calls."""

    def __init__(self, address):
        error = _Error()
        _dbus.dbus_error_init(error)
        self.connection = _dbus.dbus_connection_open_private(address.encode(), error)
        if not self.connection or not _dbus.dbus_bus_register(self.connection, error):
            message = (error.message or b"").decode()
            _dbus.dbus_error_free(error)
            if self.connection:
                self.close()
            raise DBusError(f"cannot connect to {address}: {message}")

    def call(self, service, path, interface, method, *arguments):
        """The reply's values; the arguments are strings."""
        message = _dbus.dbus_message_new_method_call(service.encode(), path.encode(),
                                                     interface.encode(), method.encode())
        writer = _Iter()
        _dbus.dbus_message_iter_init_append(message, writer)
        for argument in arguments:
            value = ctypes.c_char_p(argument.encode())
            _dbus.dbus_message_iter_append_basic(writer, ord("s"), ctypes.byref(value))
        error = _Error()
        _dbus.dbus_error_init(error)
        reply = _dbus.dbus_connection_send_with_reply_and_block(self.connection, message,
                                                                CALL_TIMEOUT_MS, error)
        _dbus.dbus_message_unref(message)
        if not reply:
            name, text = (error.name or b"").decode(), (error.message or b"").decode()
            _dbus.dbus_error_free(error)
            raise DBusError(f"{interface}.{method} on {service}{path}: {name}: {text}")
        reader = _Iter()
        values = _read(reader) if _dbus.dbus_message_iter_init(reply, reader) else []
        _dbus.dbus_message_unref(reply)
        return values

    def close(self):
        _dbus.dbus_connection_close(self.connection)
        _dbus.dbus_connection_unref(self.connection)


class Node:
    """One object of a program's accessibility tree."""

    def __init__(self, bus, service, path):
        self.bus, self.service, self.path = bus, service, path

    def _call(self, interface, method, *arguments):
        return self.bus.call(self.service, self.path, interface, method, *arguments)

    def _property(self, name):
        return self._call("org.freedesktop.DBus.Properties", "Get", ACCESSIBLE, name)[0]

    @property
    def name(self):
        return self._property("Name")

    @property
    def description(self):
        return self._property("Description")

    @property
    def role(self):
        return self._call(ACCESSIBLE, "GetRoleName")[0]

    def children(self):
        return [Node(self.bus, service, path)
                for service, path in self._call(ACCESSIBLE, "GetChildren")[0]]

    def walk(self):
        """This object and all below it, level by level: a window's own parts (its
        status bar) come before the items of its menus."""
        level = [self]
        while level:
            yield from level
            level = [child for node in level for child in node.children()]


def accessibility_bus():
    """The AT-SPI bus, whose address the session bus's launcher hands out (starting
    the launcher on first demand)."""
    address = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
    if not address:
        raise DBusError("no session bus: DBUS_SESSION_BUS_ADDRESS is not set "
                        "(scripts/xvfb.sh starts one)")
    session = Bus(address)
    try:
        bus_address = session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                   "GetAddress")[0]
    finally:
        session.close()
    return Bus(bus_address)


def application_root(bus, pid):
    """The root of the tree that process `pid` publishes, or None while it has none
    (Qt joins the bus from its event loop, a moment after the window shows)."""
    daemon = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
    for service in bus.call(*daemon, "ListNames")[0]:
        if not service.startswith(":"):
            continue
        try:
            owner = bus.call(*daemon, "GetConnectionUnixProcessID", service)[0]
        except DBusError:
            continue  # it left while we asked
        if owner == pid:
            return Node(bus, service, ROOT)
    return None


def _find(bus, pid, name, timeout):
    deadline = time.time() + timeout
    while True:
        seen = []
        root = application_root(bus, pid)
        if root is not None:
            try:
                for node in root.walk():
                    seen.append(node.name)
                    if seen[-1] == name:
                        return node
            except DBusError:
                pass  # an object went while we walked: walk afresh
        if time.time() > deadline:
            raise AssertionError(f"no accessible object named {name!r} in process {pid}; "
                                 f"names seen: {[n for n in seen if n]}")
        time.sleep(0.2)


def accessible_text(pid, name, timeout=10):
    """The accessible description of the object of process `pid` whose accessible name
    is `name` (the one nearest the root), waiting up to `timeout` seconds for it to
    appear. A QLabel with an accessible name shows its text nowhere else."""
    bus = accessibility_bus()
    try:
        return _find(bus, pid, name, timeout).description
    finally:
        bus.close()


def accessible_objects(pid, role, within, timeout=10):
    """(name, description) of each object of role `role` (an AT-SPI role name such as
    "label" or "check box") below the object named `within`, in the tree's order."""
    bus = accessibility_bus()
    try:
        top = _find(bus, pid, within, timeout)
        return [(node.name, node.description) for node in top.walk()
                if node is not top and node.role == role]
    finally:
        bus.close()
