/*
 * Holds the static slots through which Level::look_plane hands the current record to a builder,
 * and the helpers that act on that record.
 */
#include "vidrane/buildable.h"

#include "vidrane/check.h"
#include "vidrane/lobject.h"

Lobject* Buildable::bo = nullptr;
int Buildable::bo_num = 0;
Level* Buildable::bo_master = nullptr;
Sprite* Buildable::bo_spr = nullptr;
int Buildable::bo_mustupdate = 0;

void Buildable::builder() {}

Buildable::~Buildable() = default;

void Buildable::bo_setactive(int active) {
  if (!VIDRANE_CHECK(bo != nullptr, "Buildable::bo_setactive outside a builder")) return;
  if (active)
    bo->type |= Lobject::type_active;
  else
    bo->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  // Makes look_plane recompute the record's box once the builder returns.
  ++bo_mustupdate;
}

int Buildable::bo_link() { return bo ? bo->link : 0; }

int Buildable::bo_type() { return bo ? bo->type_number() : 0; }
