#ifndef ORVANE_TEST_PIECES_H
#define ORVANE_TEST_PIECES_H

#include <QList>
#include <QtGlobal>

namespace OrvaneTest {

/**
 * Cuts total bytes into consecutive pieces whose sizes are taken from sizes in turn, round and
 * round (none: one piece), and calls take(offset, size) for each; stops early when take
 * returns false. Returns whether every piece was taken. For readers that must give the same
 * outcome however their input arrives.
 */
template <class Take>
bool forEachPiece(int total, const QList<int> &sizes, Take take)
{
    int offset = 0;
    for (int turn = 0; offset < total; ++turn) {
        const int rest = total - offset;
        const int size = sizes.isEmpty() ? rest : qMin(sizes.at(turn % sizes.size()), rest);
        if (!take(offset, size))
            return false;
        offset += size;
    }
    return true;
}

} // namespace OrvaneTest

#endif
