// CTurtleManager: the manager of the turtles ("Turtle" records, registered as "Turtle*").
#pragma once
#include "creatures/creature_manager.h"
#include "creatures/turtle.h"

class CTurtleManager : public CCreatureManager<CTurtle> {
 public:
  explicit CTurtleManager(Level* level);

 protected:
  void LoadShared() override;
};
