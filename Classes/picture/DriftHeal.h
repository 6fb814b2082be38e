// Healing, at start, the drift a kill leaves between a work's files and its
// record: a works image older than its works data file, or a record that a
// works data file written after the database contradicts. The board heals
// what it opens; this heals the rest, so the galleries never show stale
// progress. It also removes the temporaries ("*.temp") that a kill left.
#pragma once

#include <ctime>
#include <string>
#include <vector>

class GameDB;

namespace picfile {

struct HealedWork
{
    int imageId = 0;
    bool photo = false;
};

class DriftHeal
{
public:
    // startedAt: the start of this run; only temporaries older than it go.
    DriftHeal(std::string writable, std::time_t startedAt);

    // One slice of the work, small enough for a frame: the first lists the
    // works and removes stale temporaries, each later one heals up to budget
    // works. Healed works are appended to healed; the database is saved once,
    // by the last slice. False once everything is done.
    bool Step(GameDB& db, int budget, std::vector<HealedWork>& healed);

private:
    struct Candidate
    {
        int imageId = 0;
        bool photo = false;
    };
    void List(GameDB& db);
    bool Heal(GameDB& db, const Candidate& c);

    std::string writable_;
    std::time_t startedAt_;
    bool listed_ = false;
    bool worksChanged_ = false, photosChanged_ = false;
    std::vector<Candidate> todo_;
    size_t next_ = 0;
};

} // namespace picfile
