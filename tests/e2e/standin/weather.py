"""The scene "rain": the rooms under falling rain from one wide cloud. The rain starts with the
play reply and stops at the third step the character takes; each packet in the layout of the
version that the server announces."""

from .codec import pack
from .rooms import PKT_WALK, rooms
from .versions import older

PKT_WEATHER, PKT_WEATHER_COLOURS = 177, 199

# Weather codes: amount × 10 + kind; -1 ends the weather.
RAIN = 1
HEAVY_RAIN = 5 * 10 + RAIN
NO_WEATHER = -1
# The world column and row at screen column 0 and row 0: the map view shows world columns 13 on.
PANEL_X, PANEL_Y = 0, 0
STEPS_OF_RAIN = 3


def weather_packet(code, clouds=()):
    """Wind 0, a spawn every step, six particles a unit, one row every third step."""
    data = pack("%c%d%d%d%d%d%d%d%d", PKT_WEATHER, code, 0, 1, 6, 3, PANEL_X, PANEL_Y,
                len(clouds) if clouds else -1)
    for index, cloud in clouds:
        data += pack("%d%d%d%d%d%d%d%d", index, *cloud)
    return data


def colours_packet(v):
    blue, white, umber = 6, 1, 7
    if older(v, (4, 7, 4, 6, 0, 0)):
        return pack("%c%c%c", PKT_WEATHER_COLOURS, blue, white)
    return pack("%c%c%c%c%c", PKT_WEATHER_COLOURS, blue, white, umber, ord("+"))


def rain(server):
    rooms(server)
    # One cloud over the whole view: foci at its two ends, large enough to hold it.
    cloud = (0, (20, 10, 70, 10, 80, 0, 0))
    server.scene.append(lambda conn: conn.send(colours_packet(conn.version)
                                               + weather_packet(HEAVY_RAIN, [cloud])))
    steps = {"taken": 0}
    walk = server.handlers[PKT_WALK]

    def walk_then_maybe_stop(conn, values):
        walk(conn, values)
        steps["taken"] += 1
        if steps["taken"] == STEPS_OF_RAIN:
            conn.send(weather_packet(NO_WEATHER))

    server.on(PKT_WALK, walk_then_maybe_stop)
