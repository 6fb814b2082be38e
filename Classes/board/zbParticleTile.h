// zbParticleTile: the short sparkle burst over a cell that has just become right.
// The board adds one to its board node per painted cell and forgets it; the
// emitter removes itself once its last particle has died.
#pragma once

#include "engine/scene/ParticleSystem.h"

class zbParticleTile : public te::ParticleSystem
{
public:
    // Null when initialisation fails.
    static zbParticleTile* create();
    bool init() override;
    bool InitWithTotalParticles(int count);
    ~zbParticleTile() override = default;
};
