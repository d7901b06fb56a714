#include "services/AdmobManager.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

AdmobManager* AdmobManager::Find(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<AdmobManager>() : nullptr;
}

void AdmobManager::RequestAndLoadRewardedAd() { IsAdmobRewardEarned = false; }
