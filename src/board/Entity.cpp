/*
 * Gives board items their default behaviour: no work per frame, and one sprite whose position is
 * also the item's own.
 */
#include "board/Entity.h"

#include "board/BoardCanvas.h"

namespace lv {

Entity::Entity(SceneManager& owner, EntityKind kind, float x, float y, float radius)
    : owner_(owner), radius_(radius), kind_(kind) {
    sprite_.x = x;
    sprite_.y = y;
}

void Entity::update(float) {}

void Entity::draw(BoardCanvas& canvas) const {
    canvas.sprite(sprite_);
}

void Entity::moveBy(float dx, float dy) {
    sprite_.moveBy(dx, dy);
}

} // namespace lv
