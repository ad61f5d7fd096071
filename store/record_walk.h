#pragma once
// Which numbered records ("Client_<id>", "Reservation_<n>") a list walks, from the file's counter
// and the sections the file holds. The counter is the highest number handed out, but it can be
// edited by hand: a list that walked every number up to it would cost what the counter claims
// (two billion rows) and hide the records above a lowered one. The walk therefore costs what the
// file holds: the numbers from 1 up to the counter only as far as the file has sections to pay for
// them, and every numbered section the file holds, in number order. For a file the program wrote
// itself (every number up to the counter has its section) that is exactly 1 … counter.

#include "store/ini_values.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

struct RecordWalk
{
    std::vector<int> numbers; // increasing, each once
    // Whether the counter says what the sections say: a number, and the highest number found
    // (noneHandedOut when there is no section; an absent or empty counter reads as noneHandedOut).
    bool counterAgrees = true;
};

// counterText: the counter's value as read (empty when absent); counterDefault: what the caller
// reads an absent or unreadable counter as; noneHandedOut: the counter of a file without records;
// existing: the numbered sections found (increasing, each once); unnumbered: how many numbers at
// the start are handed out without a section of their own (guests: id 1 is never handed out).
inline RecordWalk walkRecords(const QString& counterText, int counterDefault, int noneHandedOut,
                              const std::vector<int>& existing, int unnumbered)
{
    const std::optional<int> stored =
        counterText.isEmpty() ? std::optional<int>(noneHandedOut) : ini::parseInteger(counterText);
    const int highest = existing.empty() ? noneHandedOut : std::max(noneHandedOut, existing.back());
    const int counter = counterText.isEmpty() ? counterDefault : stored.value_or(counterDefault);

    RecordWalk walk;
    walk.counterAgrees = stored && *stored == highest;
    const qsizetype affordable = qsizetype(existing.size()) + unnumbered;
    const int prefix = int(std::clamp<qsizetype>(counter, 0, affordable));
    walk.numbers.reserve(std::size_t(prefix) + existing.size());
    for (int n = 1; n <= prefix; ++n)
        walk.numbers.push_back(n);
    for (int n : existing)
        if (n > prefix)
            walk.numbers.push_back(n);
    return walk;
}
