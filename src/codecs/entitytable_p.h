#ifndef TESSELCODECS_ENTITYTABLE_P_H
#define TESSELCODECS_ENTITYTABLE_P_H

namespace TesselCodecsPrivate {

// A named character reference without its "&" and ";", and the one or two characters (up to
// four UTF-16 units) it stands for.
struct EntityEntry
{
    const char *name;
    int length;
    unsigned short units[4];
};

// Sorted by name in byte order.
extern const EntityEntry entityTable[];
extern const int entityTableSize;

} // namespace TesselCodecsPrivate

#endif
