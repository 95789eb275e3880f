"""Reference data behind the built-in prefix table.

The positions and UTC offsets of the table's rows come from two public
references that Debian ships:

* cty.dat (package hamradio-files): one line per DXCC entity with its
  latitude (+ north), longitude (+ WEST) and UTC offset (+ WEST, in hours);
* the IANA time zone database (package tzdata): zone1970.tab gives the
  principal place of every zone, and the zone rules give the offsets now in
  force and whether daylight saving time is observed.

A few rows name a city, an area or an Antarctic base rather than a whole
entity; PLACES gives their positions, with the source of each.

Used by check-prefix-table (comparison with cty.dat) and derive-prefix-rows
(writes the rows of lists/PrefixTable.cpp that are not fixed by hand).
"""

import datetime
import math
import os
import re
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE_SOURCE = os.path.join(HERE, "..", "lists", "PrefixTable.cpp")
CTY_DAT = "/usr/share/hamradio-files/cty.dat"
ZONE_TAB = "/usr/share/zoneinfo/zone1970.tab"
COUNTRY_ZONE_TAB = "/usr/share/zoneinfo/zone.tab"

EARTH_RADIUS_KM = 6371.0

# ---------------------------------------------------------------------------
# Rows fixed by hand: they are kept exactly as written, never derived.
FIXED_ROWS = {
    ("1A", "Malta (Eu)"), ("1S", "Spratley (As)"), ("3DA-3DM", "Swaziland (Af)"),
    ("4U", "ITU Geneva (Eu)"), ("4U", "UN Headquaters (NAm)"), ("4M", "Venezuela (SAm)"),
    ("4P-4S", "Sri Lanka (As)"), ("9B-9D", "Iran (As)"), ("9N", "Nepal (As)"),
    ("ZL7", "Chatham (Oc)"), ("VK9L", "Lord Howe (Oc)"), ("VO1", "Canada NEWFOUNDLAND (NAm)"),
    ("7A-7I", "Indonésia (Oc)"), ("CF-CK", "Canada (NAm)"), ("RA-RZ", "Russia (Eu+As)"),
    ("OX", "Greenland (NAm)"), ("8J", "Antartica @Japan"), ("FT.Y", "Adelie Land"),
    ("ZS7", "S.A. Antartica"), ("P4", "Aruba"), ("AH6-7", "Hawaï (Oc)"),
    ("PJ2,4,9", "Bonaire & Curacao (NAm)"), ("FO/A", "Austral Is(Oc)"), ("FT.W", "Crozet (Af)"),
    ("B", "China (As)"), ("T32", "Kiribati East (Oc)"), ("HK0", "Bajo Nuevo (NAm)"),
    ("HK0", "Malpelo (SAm)"), ("HK0", "Serrana Bank-Roncador (NAm)"),
    ("HK0", "St Andres & Providence(NAm)"), ("CE0A", "Easter - Pascua Is(SAm)"),
}

# Fixed rows whose values are out of date or off the place they name; rows of
# the same name take the reference values instead of copying them.
#   4M: Venezuela left UTC-4h30 in 2016.  9B-9D: Iran dropped DST in 2022.
#   8J: 67S 112E is near Casey (Australia); Japan's base is Syowa.
STALE_FIXED_ROWS = {("4M", "Venezuela (SAm)"), ("9B-9D", "Iran (As)"), ("8J", "Antartica @Japan")}

# ---------------------------------------------------------------------------
# Rows whose entity is not found by their first prefix: (prefix, name) ->
# primary prefix of the cty.dat entity, or None where cty.dat has none
# (entities deleted from the DXCC list).
ENTITY = {
    ("1A", "Malta (Eu)"): "9H",
    ("1S", "Spratley (As)"): "1S",
    ("3DN-3DZ", "Fidji & Rotuma (Oc)"): "3D2",
    ("3Y", "Bouvet & Peter (Af)"): "3Y/b",
    ("4U", "ITU Geneva (Eu)"): "4U1I",
    ("4U", "UN Headquaters (NAm)"): "4U1U",
    ("8J", "Antartica @Japan"): "CE9",
    ("8K", "Antartica @Japan"): "CE9",
    ("8L", "Antartica @Japan"): "CE9",
    ("8M", "Antartica @Japan"): "CE9",
    ("8N", "Antartica @Japan"): "CE9",
    ("9M", "Malaisia (As)"): "9M2",
    ("9Z", "Jazirat -Jabal Zuqar (As)"): "7O",
    ("B", "China (As)"): "BY",
    ("BS7", "Scarborough Reef (As)"): "BS7",
    ("CE9A", "Antartica @Chile"): "VP8/h",
    ("CY-CZ", "Canada (NAm)"): "VE",
    ("E5", "North. Cook (Oc)"): "E5/n",
    ("E5", "South. Cook (Oc)"): "E5/s",
    ("FO", "Marquises Is(Oc)"): "FO/m",
    ("FO0", "Clipperton (NAm)"): "FO/c",
    ("FO/A", "Austral Is(Oc)"): "FO/a",
    ("FR/E", "Europa Is (Af)"): "FT/j",
    ("FR/G", "Glorieuses (Af)"): "FT/g",
    ("FR/J", "Juan de Nova (Af)"): "FT/j",
    ("FR/T", "Tromelin (Af)"): "FT/t",
    ("FT.W", "Crozet (Af)"): "FT/w",
    ("FT.X", "Kerguelen (Af)"): "FT/x",
    ("FT.Y", "Adelie Land"): "CE9",
    ("FT.Z", "Amsterdam & St Paul (Af)"): "FT/z",
    ("HK0", "Bajo Nuevo (NAm)"): None,
    ("HK0", "Malpelo (SAm)"): "HK0/m",
    ("HK0", "Serrana Bank-Roncador (NAm)"): None,
    ("HK0", "St Andres & Providence(NAm)"): "HK0/a",
    ("HM", "North Korea (As)"): "P5",
    ("HN", "Irak (As)"): "YI",
    ("IM-IS", "Sardegna (Eu)"): "IS",
    ("IT", "Sicilia (Eu)"): "*IT9",
    ("JD1", "Minami Torishima (Oc)"): "JD/m",
    ("JD1", "Ogasawara (As)"): "JD/o",
    ("JZ", "Indonésia (Oc)"): "YB",
    ("KC4", "Antartica @US"): "CE9",
    ("KC6", "Micronesie (Oc)"): "V6",
    ("KC6", "Palau & Belau (Oc)"): "T8",
    ("KG1", "Thule (Groenland) (NAm)"): "OX",
    ("OR4", "Antartica @Belgium"): "CE9",
    ("PJ", "Antilles Netherland (SAm)"): "PJ2",
    ("R1FJ", "Franz Josef Land (Eu)"): "R1FJ",
    ("R1MV", "Malyj Vysotskij I. (Eu)"): None,
    ("ST0", "South Sudan (Af)"): "Z8",
    ("SY", "Mt Athos (Eu)"): "SV/a",
    ("T9", "Bosnia (Eu)"): "E7",
    ("TN", "Congo (Af)"): "TN",
    ("TU", "Ivory Coast (Af)"): "TU",
    ("UA1", "Franz Josef land(Eu)"): "R1FJ",
    ("VH-VN", "Australia (Oc)"): "VK",
    ("VK0", "Antartica @Australia"): "CE9",
    ("VK0", "Heard & Mc Donald (Af)"): "VK0H",
    ("VK0", "Macquarie (Oc)"): "VK0M",
    ("VO", "Canada (NAm)"): "VE",
    ("VP8", "Sth. Georgia (SAm)"): "VP8/g",
    ("VP8", "Sth. Orkney (SAm)"): "VP8/o",
    ("VP8", "Sth. Sandwich (SAm)"): "VP8/s",
    ("VP8", "Sth. Shetland (SAm)"): "VP8/h",
    ("WP7", "Arecibo (NAm)"): "KP5",
    ("XJ-XO", "Canada (NAm)"): "VE",
    ("XP", "Danmark (Eu)"): "OZ",
    ("XX", "Macao (As)"): "XX9",
    ("ZC", "Cyprus (As)"): "ZC4",
    ("ZK2", "Niue (Oc)"): "E6",
    ("ZS2M", "Marion Is (Af)"): "ZS8",
    ("ZS7", "S.A. Antartica"): "CE9",
}

# ---------------------------------------------------------------------------
# Rows that name a place inside an entity (a city, a province, an island
# group, an Antarctic base): (prefix, name) -> (latitude, longitude, time
# zone, source). Latitude + north, longitude + east.
ZONE_TAB_PLACE = "zone1970.tab"


def _zone_place(zone):
    return (None, None, zone, ZONE_TAB_PLACE)


PLACES = {
    ("K2", "USA NEW YORK (NAm)"): _zone_place("America/New_York"),
    ("K4", "USA MIAMI (FLA) (NAm)"): (25.77, -80.19, "America/New_York", "Miami city hall"),
    ("K4", "USA ATLANTA (GA) (NAm)"): (33.75, -84.39, "America/New_York", "Atlanta city centre"),
    ("K5", "USA HOUSTON (TEX) (NAm)"): (29.76, -95.37, "America/Chicago", "Houston city centre"),
    ("K6", "USA LOS ANGELES (CAL)(NAm)"): _zone_place("America/Los_Angeles"),
    ("K7", "USA SEATTLE (WA) (NAm)"): (47.61, -122.33, "America/Los_Angeles", "Seattle city centre"),
    ("K9", "USA CHICAGO (ILL) (NAm)"): _zone_place("America/Chicago"),
    ("VE1", "Canada NOVA SCOTIA (NAm)"): _zone_place("America/Halifax"),
    ("VE2", "Canada QUEBEC (NAm)"): (46.81, -71.21, "America/Toronto", "Quebec City"),
    ("VE3", "Canada ONTARIO (NAm)"): _zone_place("America/Toronto"),
    ("VE4", "Canada MANITOBA (NAm)"): _zone_place("America/Winnipeg"),
    ("VE5", "Canada SASKATCHEWAN (NAm)"): _zone_place("America/Regina"),
    ("VE6", "Canada ALBERTA (NAm)"): _zone_place("America/Edmonton"),
    ("VE7", "Canada COLUMBIA (NAm)"): _zone_place("America/Vancouver"),
    ("VE8", "Canada NORTHWEST (NAm)"): (62.45, -114.37, "America/Edmonton", "Yellowknife"),
    ("VE9", "Canada NEW BRUNSWICK (NAm)"): _zone_place("America/Moncton"),
    ("VO2", "Canada LABRADOR (NAm)"): _zone_place("America/Goose_Bay"),
    ("VY1", "Canada YUKON (NAm)"): _zone_place("America/Whitehorse"),
    ("VY2", "Canada PRINCE EDWARD (NAm)"): (46.24, -63.13, "America/Halifax", "Charlottetown"),
    ("VK1", "Australia CANBERRA (Oc)"): (-35.28, 149.13, "Australia/Sydney", "Canberra city centre"),
    ("VK2", "Australia SYDNEY (Oc)"): _zone_place("Australia/Sydney"),
    ("VK3", "Australia MELBOURNE (Oc)"): _zone_place("Australia/Melbourne"),
    ("VK4", "Australia BRISBANE (Oc)"): _zone_place("Australia/Brisbane"),
    ("VK5", "Australia ADELAIDE(Oc)"): _zone_place("Australia/Adelaide"),
    ("VK6", "Australia PERTH (Oc)"): _zone_place("Australia/Perth"),
    ("VK7", "Australia TASMANIA (Oc)"): _zone_place("Australia/Hobart"),
    ("VK8", "Australia DARWIN (Oc)"): _zone_place("Australia/Darwin"),
    ("AT-AW", "India CALCUTTA (As)"): _zone_place("Asia/Kolkata"),
    ("VT-VU", "India CALCUTTA (As)"): _zone_place("Asia/Kolkata"),
    ("VT-VU", "India BOMBAY (As)"): (18.96, 72.82, "Asia/Kolkata", "Mumbai (Bombay)"),
    ("UA0", "JAKUTSK (As)"): _zone_place("Asia/Yakutsk"),
    ("UA0", "Kamtchatka (As)"): _zone_place("Asia/Kamchatka"),
    ("UA0", "VLADIVOSTOK (As)"): _zone_place("Asia/Vladivostok"),
    ("UA0F", "Sakhalin (As)"): _zone_place("Asia/Sakhalin"),
    ("UA9", "NOVOSIBIRSK (As)"): _zone_place("Asia/Novosibirsk"),
    ("UA9", "OMSK (As)"): _zone_place("Asia/Omsk"),
    ("KG1", "Thule (Groenland) (NAm)"): _zone_place("America/Thule"),
    ("8K", "Antartica @Japan"): (-69.0, 39.58, "Asia/Riyadh", "Syowa station, 69°00'S 39°35'E"),
    ("8L", "Antartica @Japan"): (-69.0, 39.58, "Asia/Riyadh", "Syowa station, 69°00'S 39°35'E"),
    ("8M", "Antartica @Japan"): (-69.0, 39.58, "Asia/Riyadh", "Syowa station, 69°00'S 39°35'E"),
    ("8N", "Antartica @Japan"): (-69.0, 39.58, "Asia/Riyadh", "Syowa station, 69°00'S 39°35'E"),
    ("KC4", "Antartica @US"): (-77.85, 166.67, "Pacific/Auckland", "McMurdo station, 77°51'S 166°40'E"),
    ("OR4", "Antartica @Belgium"): (-71.95, 23.35, "Etc/GMT-2",
                                     "Princess Elisabeth station, Utsteinen nunatak;"
                                     " the nominal zone of its longitude"),
    ("VK0", "Antartica @Australia"): _zone_place("Antarctica/Davis"),
    ("CE9A", "Antartica @Chile"): (-62.2, -58.96, "America/Punta_Arenas",
                                   "Frei station, King George Island"),
    ("3B7", "St Brandon (Af)"): (-16.58, 59.62, "Indian/Mauritius", "Cargados Carajos, 16°35'S 59°37'E"),
    ("9M6", "Sabah (As)"): (5.98, 116.07, "Asia/Kuching", "Kota Kinabalu"),
    ("9M8", "Sarawak (As)"): _zone_place("Asia/Kuching"),
    ("5H1", "Zanzibar (Af)"): (-6.16, 39.2, "Africa/Nairobi", "Zanzibar City"),
    ("9Z", "Jazirat -Jabal Zuqar (As)"): (14.02, 42.75, "Asia/Riyadh", "Zuqar Island, 14°01'N 42°45'E"),
    ("HR6", "Swan Is (NAm)"): (17.41, -83.92, "America/Tegucigalpa", "Swan Islands, 17°25'N 83°55'W"),
    ("JR6", "Ryukyu Isl. (As)"): (26.21, 127.68, "Asia/Tokyo", "Naha, Okinawa"),
    ("R1MV", "Malyj Vysotskij I. (Eu)"): (60.63, 28.58, "Europe/Moscow", "Vyborg Bay off Vysotsk"),
    ("FR/E", "Europa Is (Af)"): (-22.37, 40.37, "Indian/Reunion", "Europa Island, 22°22'S 40°22'E"),
    ("VU4", "Nicobar (As)"): (9.17, 92.77, "Asia/Kolkata", "Car Nicobar"),
}

# Entities spanning several zones: the UTC text of the whole entity.
MULTI_ZONE_UTC = {
    "K": "UTC-5/-8*",       # contiguous states, Eastern to Pacific
    "KL": "UTC-9/-10*",     # Alaska and the western Aleutians
    "VE": "UTC-4/-8*",      # as the fixed Canada row
    "VK": "UTC+8/+10*",     # Perth to Sydney; the south-east keeps summer time
    "YB": "UTC+7/+9",       # as the fixed Indonesia row
    "UA": "UTC+3/+12",      # as the fixed Russia row
    "PY": "UTC-3/-5",       # mainland Brazil, Brasilia to Acre
    "XE": "UTC-5/-8*",      # Quintana Roo to Baja California (summer time there)
    "JT": "UTC+7/+8",       # Hovd and Ulaanbaatar
    "V6": "UTC+10/+11",     # Chuuk/Yap and Pohnpei/Kosrae
    "9Q": "UTC+1/+2",       # Kinshasa and Lubumbashi
    "OX": "UTC-1/-4",       # as the fixed Greenland row
}

# The civil time of each entity: cty.dat primary prefix -> ISO 3166 country
# code (the zone.tab zone of that country nearest to the entity), a zone name,
# or NOMINAL for uninhabited places without civil time (cty.dat's offset).
NOMINAL = "nominal"


def _pairs(text):
    words = text.split()
    return dict(zip(words[0::2], words[1::2]))


ENTITY_TIME = _pairs("""
    1S nominal  3A MC  3B6 MU  3B8 MU  3B9 MU  3C GQ  3C0 GQ  3D2 FJ  3V TN  3W VN  3X GN
    3Y/b nominal  4J AZ  4L GE  4O ME  4W TL  4X IL  5A LY  5B CY  5H TZ  5N NG  5R MG  5T MR
    5U NE  5V TG  5W WS  5X UG  5Z KE  6W SN  6Y JM  7O YE  7P LS  7Q MW  7X DZ  8P BB  8Q MV
    8R GY  9A HR  9G GH  9H MT  9J ZM  9K KW  9L SL  9M2 MY  9M6 MY  9N NP  9Q CD  9U BI
    9V SG  9X RW  9Y TT  A2 BW  A3 TO  A4 OM  A5 BT  A6 AE  A7 QA  A9 BH  AP PK
    BS7 nominal  BV TW  BV9P TW  BY CN  C2 NR  C3 AD  C5 GM  C6 BS  C9 MZ  CE CL  CE0X CL
    CE0Z CL  CM CU  CN MA  CP BO  CT PT  CT3 PT  CU PT  CX UY  CY0 CA  CY9 CA  D2 AO  D4 CV
    D6 KM  DL DE  DU PH  E3 ER  E4 PS  E5/n CK  E5/s CK  E6 NU  E7 BA  EA ES  EA6 ES  EA8 ES
    EA9 ES  EI IE  EK AM  EL LR  EP IR  ER MD  ES EE  ET ET  EU BY  EX KG  EY TJ  EZ TM  F FR
    FG GP  FH YT  FJ BL  FK NC  FM MQ  FO PF  FO/a PF  FO/c nominal  FO/m PF  FP PM  FR RE
    FS MF  FT/g Indian/Reunion  FT/j Indian/Mayotte  FT/t Indian/Reunion  FT/w nominal
    FT/x TF  FT/z TF  FW WF  FY GF  G GB  GD IM  GI GB  GJ JE  GM GB  GU GG  GW GB  H4 SB
    H40 SB  HA HU  HB CH  HB0 LI  HC EC  HC8 EC  HH HT  HI DO  HK CO  HK0/a CO  HK0/m CO
    HL KR  HP PA  HR HN  HS TH  HV VA  HZ SA  I IT  IS IT  *IT9 IT  J2 DJ  J3 GD  J5 GW
    J6 LC  J7 DM  J8 VC  JA JP  JD/m Asia/Tokyo  JD/o Asia/Tokyo  JW SJ  JX SJ  JY JO
    KG4 CU  KH0 MP  KH1 nominal  KH2 GU  KH3 Pacific/Honolulu  KH4 Pacific/Midway
    KH5 nominal  KH6 Pacific/Honolulu  KH7K Pacific/Honolulu  KH8 AS  KH9 Pacific/Wake
    KP1 nominal  KP2 VI  KP4 PR  KP5 PR  LA NO  LU AR  LX LU  LY LT  LZ BG  OA PE  OD LB
    OE AT  OH FI  OH0 AX  OJ0 AX  OK CZ  OM SK  ON BE  OY FO  OZ DK  P2 PG  P4 AW  P5 KP
    PA NL  PJ2 CW  PJ5 BQ  PY0F BR  PY0S America/Noronha  PY0T America/Noronha  PZ SR
    R1FJ Europe/Moscow  S0 EH  S2 BD  S5 SI  S7 SC  S9 ST  SM SE  SP PL  ST SD  SU EG
    SV GR  SV/a GR  SV5 GR  SV9 GR  T2 TV  T30 Pacific/Tarawa  T31 Pacific/Kanton
    T32 Pacific/Kiritimati  T33 Pacific/Tarawa  T5 SO  T7 SM  T8 PW  TA TR  TF IS  TG GT
    TI CR  TI9 CR  TJ CM  TK FR  TL CF  TN CG  TR GA  TT TD  TU CI  TY BJ  TZ ML  UA2 RU
    UK UZ  UN KZ  UR UA  V2 AG  V3 BZ  V4 KN  V5 NA  V7 MH  V8 BN  VK0H nominal  VK0M AU
    VK9C CC  VK9L AU  VK9M Australia/Brisbane  VK9N NF  VK9W Australia/Brisbane  VK9X CX
    VP2E AI  VP2M MS  VP2V VG  VP5 TC  VP6 PN  VP8 FK  VP8/g GS  VP8/h nominal
    VP8/o nominal  VP8/s GS  VP9 BM  VQ9 IO  VR HK  VU IN  VU4 IN  VU7 IN  XF4 MX  XT BF
    XU KH  XW LA  XX9 MO  XZ MM  YA AF  YI IQ  YJ VU  YK SY  YL LV  YN NI  YO RO  YS SV
    YU RS  YV VE  YV0 VE  Z2 ZW  Z3 MK  Z6 Europe/Belgrade  Z8 SS  ZA AL  ZB GI  ZC4 CY
    ZD7 SH  ZD8 SH  ZD9 SH  ZF KY  ZK3 TK  ZL NZ  ZL8 Pacific/Auckland  ZL9 Pacific/Auckland  ZP PY  ZS ZA  ZS8 ZA
""")

# ---------------------------------------------------------------------------


def parse_cty(path=CTY_DAT):
    """Entities of cty.dat with signed degrees (north, EAST positive) and
    UTC offsets in hours (east positive)."""
    entities = []
    current = None
    pending = ""
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line[:1].isspace():
                fields = [x.strip() for x in line.split(":")]
                current = {
                    "name": fields[0], "continent": fields[3],
                    "lat": float(fields[4]), "lon": -float(fields[5]),
                    "utc": -float(fields[6]), "primary": fields[7], "prefixes": [],
                }
                entities.append(current)
                pending = ""
                continue
            pending += line.strip()
            if not pending.endswith(";"):
                continue
            for token in pending[:-1].split(","):
                token = re.sub(r"\(.*?\)|\[.*?\]|<.*?>|\{.*?\}|~.*?~", "", token.strip())
                if token and not token.startswith("="):   # "=" marks a whole call sign
                    current["prefixes"].append(token)
            pending = ""
    return entities


ROW_PATTERN = re.compile(r'^\s*\{"([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)"\},')


def parse_table(path=TABLE_SOURCE):
    """The rows of the C++ table as (prefix, name, latitude, longitude, utc)."""
    with open(path, encoding="utf-8") as f:
        return [m.groups() for m in map(ROW_PATTERN.match, f) if m]


def first_prefix(prefix):
    """The first call-sign prefix that a row's prefix field stands for."""
    return re.split(r"[-,/.]", prefix)[0]


def entity_for(row, entities):
    key = (row[0], row[1])
    if key in ENTITY:
        primary = ENTITY[key]
        if primary is None:
            return None
        return next(e for e in entities if e["primary"] == primary)
    query = first_prefix(row[0])
    best = None
    for e in entities:
        for p in e["prefixes"]:
            if query.startswith(p) and (best is None or len(p) > len(best[0])):
                best = (p, e)
    return best[1] if best else None


def read_degrees(text):
    """Signed degrees of a field such as "35,83N" or "157,75W"."""
    value = float(text[:-1].replace(",", "."))
    return -value if text[-1] in "SW" else value


def format_degrees(value, positive, negative):
    text = f"{abs(value):.2f}".rstrip("0").rstrip(".").replace(".", ",")
    return text + (positive if value >= 0 else negative)


UTC_PATTERN = re.compile(r"^UTC([+-]\d+)(?:h(\d\d))?(?:/([+-]\d+)(?:h(\d\d))?)?(\*?)$")


def read_utc(text):
    """(lowest, highest offset in hours, observes DST) of a UTC field."""
    m = UTC_PATTERN.match(text)
    if not m:
        raise ValueError(f"bad UTC text {text!r}")

    def hours(h, mins):
        value = int(h)
        return value + (int(mins) / 60 if mins else 0) * (1 if h[0] != "-" else -1)
    first = hours(m.group(1), m.group(2))
    second = hours(m.group(3), m.group(4)) if m.group(3) else first
    return min(first, second), max(first, second), bool(m.group(5))


def format_utc(hours, dst):
    sign = "-" if hours < 0 else "+"
    whole = int(abs(hours))
    minutes = round((abs(hours) - whole) * 60)
    text = f"UTC{sign}{whole}" + (f"h{minutes:02d}" if minutes else "")
    return text + ("*" if dst else "")


def distance_km(lat1, lon1, lat2, lon2):
    p1, l1, p2, l2 = map(math.radians, (lat1, lon1, lat2, lon2))
    h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin((l2 - l1) / 2) ** 2
    return 2 * EARTH_RADIUS_KM * math.asin(min(1.0, math.sqrt(h)))


def read_zone_places(path=ZONE_TAB):
    """zone name -> (latitude, longitude) of its principal place."""
    places = {}
    with open(path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            coords = fields[1]
            split = max(coords.rfind("+"), coords.rfind("-"))
            places[fields[2]] = (_iso6709(coords[:split], 2), _iso6709(coords[split:], 3))
    return places


def _iso6709(text, degree_digits):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    degrees = int(digits[:degree_digits])
    minutes = int(digits[degree_digits:degree_digits + 2])
    seconds = int(digits[degree_digits + 2:degree_digits + 4] or 0)
    return sign * (degrees + minutes / 60 + seconds / 3600)


def read_country_zones(path=COUNTRY_ZONE_TAB):
    """ISO country code -> [(zone, latitude, longitude)] of its zones."""
    countries = {}
    with open(path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            coords = fields[1]
            split = max(coords.rfind("+"), coords.rfind("-"))
            countries.setdefault(fields[0], []).append(
                (fields[2], _iso6709(coords[:split], 2), _iso6709(coords[split:], 3)))
    return countries


def entity_utc(entity, country_zones):
    """(standard offset in hours, observes DST, zone or None) of an entity."""
    time = ENTITY_TIME[entity["primary"]]
    if time == NOMINAL:
        return entity["utc"], False, None
    if "/" in time:
        zone = time
    else:
        zone = min(country_zones[time],
                   key=lambda z: distance_km(entity["lat"], entity["lon"], z[1], z[2]))[0]
    return (*zone_offset(zone), zone)


def zone_offset(zone, year=2025):
    """(standard offset in hours, observes DST) of a time zone in a year."""
    tz = zoneinfo.ZoneInfo(zone)
    offsets = [datetime.datetime(year, month, 15, 12, tzinfo=tz).utcoffset().total_seconds() / 3600
               for month in (1, 7)]
    return min(offsets), offsets[0] != offsets[1]
