/*
 * Gives static access to an object's branch values through its BranchNode. The component overloads
 * resolve their object and forward to the object overloads, which all go through GetBranchNode.
 * Because that lookup adds a missing node, even a getter can change which components an object
 * has.
 */
#include "ObjectsExtensionMethods/BranchExtensionMethods.h"

#include "ObjectsExtensionMethods/BranchNode.h"
#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

namespace {
// Turns a null component into a null object, so the component overloads share the null handling of
// the object overloads.
Platform::GameObject* ObjectOf(const Platform::Component* component) {
  return component ? component->gameObject() : nullptr;
}
}  // namespace

BranchNode* BranchExtensionMethods::GetBranchNode(Platform::GameObject* go) {
  if (!go) return nullptr;
  // A node already present is reused, so repeated calls do not pile up nodes on the object.
  if (BranchNode* node = go->GetComponent<BranchNode>()) return node;
  return go->AddComponent<BranchNode>();
}
BranchNode* BranchExtensionMethods::GetBranchNode(const Platform::Component* c) { return GetBranchNode(ObjectOf(c)); }

float BranchExtensionMethods::GetBranchOpacity(Platform::GameObject* go) {
  BranchNode* node = GetBranchNode(go);
  // 1 is the neutral factor of the opacity product, so a null target reads as undimmed.
  return node ? node->Opacity() : 1.0f;
}
float BranchExtensionMethods::GetBranchOpacity(const Platform::Component* c) { return GetBranchOpacity(ObjectOf(c)); }

void BranchExtensionMethods::SetBranchOpacity(Platform::GameObject* go, float opacity) {
  if (BranchNode* node = GetBranchNode(go)) node->SetOpacity(opacity);
}
void BranchExtensionMethods::SetBranchOpacity(const Platform::Component* c, float opacity) {
  SetBranchOpacity(ObjectOf(c), opacity);
}

Platform::Color BranchExtensionMethods::GetColor(Platform::GameObject* go) {
  BranchNode* node = GetBranchNode(go);
  return node ? node->Color() : Platform::Color::White();
}
Platform::Color BranchExtensionMethods::GetColor(const Platform::Component* c) { return GetColor(ObjectOf(c)); }

void BranchExtensionMethods::SetColor(Platform::GameObject* go, Platform::Color color) {
  // The colour is stored on this object's node only: the walk it starts reaches the children, but
  // they keep their own colours.
  if (BranchNode* node = GetBranchNode(go)) node->SetColor(color);
}
void BranchExtensionMethods::SetColor(const Platform::Component* c, Platform::Color color) {
  SetColor(ObjectOf(c), color);
}

bool BranchExtensionMethods::GetBranchVisible(Platform::GameObject* go) {
  BranchNode* node = GetBranchNode(go);
  return node ? node->IsVisible() : true;
}
bool BranchExtensionMethods::GetBranchVisible(const Platform::Component* c) { return GetBranchVisible(ObjectOf(c)); }

void BranchExtensionMethods::SetBranchVisible(Platform::GameObject* go, bool isVisible) {
  if (BranchNode* node = GetBranchNode(go)) node->SetIsVisible(isVisible);
}
void BranchExtensionMethods::SetBranchVisible(const Platform::Component* c, bool isVisible) {
  SetBranchVisible(ObjectOf(c), isVisible);
}

}  // namespace ObjectsExtensionMethods
