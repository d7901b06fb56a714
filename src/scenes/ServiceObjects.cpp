/*
 * Puts each of the two service components on an object of its own, named after its class.
 */
#include "scenes/ServiceObjects.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/FirebaseController.h"
#include "services/GPServices.h"

void ServiceObjects::Add(Scene& scene) {
    scene.CreateObject("GPServices").AddComponent<GPServices>();
    scene.CreateObject("FirebaseController").AddComponent<FirebaseController>();
}
