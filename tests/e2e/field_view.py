"""Where the start-up Top view shows a point of the field, and the bunkers a layout file holds."""
import math
import struct

FOV_Y = math.radians(45)  # the engine's default
# The default field's 30 yards (6 scene lengths each) and a tenth more fill the
# view's height: the Top view starts as high as that takes.
TOP_EYE = (1251.0, 30 * 6 * 1.1 / (2 * math.tan(FOV_Y / 2)), 1250.0)
TOP_TARGET = (1250.0, 1.0, 1250.0)


def _normalise(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _axes():
    z = _normalise(tuple(e - t for e, t in zip(TOP_EYE, TOP_TARGET)))  # the camera looks down -z
    x = _normalise(_cross((0, 1, 0), z))
    y = _cross(z, x)
    return x, y, z


def ground_under(u, v, aspect):
    """The ground point (x, z) under the viewport point (u, v), each 0 to 1."""
    x, y, z = _axes()
    half = math.tan(FOV_Y / 2)
    direction = tuple(-zc + (2 * u - 1) * half * aspect * xc + (1 - 2 * v) * half * yc
                      for xc, yc, zc in zip(x, y, z))
    t = -TOP_EYE[1] / direction[1]
    return TOP_EYE[0] + t * direction[0], TOP_EYE[2] + t * direction[2]


def viewport_point(world_x, world_z, aspect):
    """The viewport point (u, v) above a ground point."""
    x, y, z = _axes()
    relative = (world_x - TOP_EYE[0], -TOP_EYE[1], world_z - TOP_EYE[2])
    depth = -sum(r * c for r, c in zip(relative, z))
    half = math.tan(FOV_Y / 2)
    u = (sum(r * c for r, c in zip(relative, x)) / depth / (half * aspect) + 1) / 2
    v = (1 - sum(r * c for r, c in zip(relative, y)) / depth / half) / 2
    return u, v


def read_layout(path):
    """(version, dimensions, unit, [(mesh, position, orientation)]) of a version 2 file."""
    with open(path, "rb") as layout:
        data = layout.read()
    assert data[:9] == b"KNQFIELD\0", data[:9]
    version, count = data[10], struct.unpack_from("<H", data, 11)[0]
    dimensions = struct.unpack_from("<4I", data, 13)
    unit = struct.unpack_from("<f", data, 29)[0]
    bunkers = []
    for i in range(count):
        at = 33 + 284 * i
        mesh = data[at:at + 256].split(b"\0")[0].decode()
        values = struct.unpack_from("<7f", data, at + 256)
        bunkers.append((mesh, values[:3], values[3:]))
    return version, dimensions, unit, bunkers
