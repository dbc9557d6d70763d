#pragma once
class Keys {
 public:
  void Show();
};
