#pragma once
// Base of everything that lies on the board: a picture at the item's centre, a radius
// for hit tests and line clearance, and the kind that tells the three classes apart.
#include "board/BoardSprite.h"
#include "board/BoardTypes.h"

namespace lv {

class SceneManager;
class BoardCanvas;

class Entity {
public:
    Entity(SceneManager& owner, EntityKind kind, float x, float y, float radius);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual void update(float dt);
    virtual void draw(BoardCanvas& canvas) const;
    virtual void moveBy(float dx, float dy);

    float x() const { return sprite_.x; }
    float y() const { return sprite_.y; }
    float radius() const { return radius_; }
    EntityKind kind() const { return kind_; }
    SceneManager& owner() const { return owner_; }
    BoardSprite& sprite() { return sprite_; }
    const BoardSprite& sprite() const { return sprite_; }

protected:
    SceneManager& owner_;
    BoardSprite sprite_;
    float radius_;
    EntityKind kind_;
};

} // namespace lv
