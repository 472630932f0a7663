#!/usr/bin/env python3
"""Writes the towing and two-wheeler templates of the test drive (pickup, trailer, trailer_boat,
bike) and their materials into content/. Run from the repository root: scripts/gen_towing_templates.py"""
import sys
import json, copy
C=(sys.argv[1] if len(sys.argv) > 1 else '.') + '/content/'
def box(name, size, pos, mat, rot=None, collider=False, sub=None, layer='Vehicle', extra=None, children=None, nid=None):
    mesh={"builder":"box","size":size}
    if sub: mesh["subdivisions"]=sub
    comps=[{"type":"MeshFilter","mesh":mesh},{"type":"MeshRenderer","materials":mat if isinstance(mat,list) else [mat]}]
    if collider: comps.append({"type":"BoxCollider","size":size})
    if extra: comps+=extra
    t={"position":pos}
    if rot: t["rotation"]=rot
    o={"name":name,"layer":layer,"transform":t,"components":comps}
    if nid is not None: o["id"]=nid
    if children: o["children"]=children
    return o
def mat(name, color, gloss=0.4):
    json.dump({"type":"Material","shader":"Standard","color":color,"floats":[{"name":"_Glossiness","value":gloss}]},open(C+f'assets/{name}.json','w'),indent=1)
mat('pickup_paint',[0.12,0.3,0.45,1],0.65)
mat('vehicle_trim',[0.09,0.09,0.1,1],0.2)
mat('trailer_deck',[0.46,0.33,0.2,1],0.15)
mat('trailer_frame',[0.55,0.57,0.6,1],0.5)
mat('boat_hull',[0.93,0.93,0.9,1],0.7)
mat('boat_stripe',[0.1,0.35,0.75,1],0.6)

# ---------------- pickup -----------------
car=json.load(open(C+'templates/car_road.json'))
p=copy.deepcopy(car)
p['name']='Pickup'
keep_names={'COM','Engine','Wheel FL','Wheel FR','Wheel RL','Wheel RR'}
kids=[c for c in p['children'] if 'template' in c or c.get('name') in keep_names]
P='pickup_paint'; T='vehicle_trim'
kids+= [
 box('body',[1.8,0.5,4.4],[0,0.6,0],P,sub=[4,2,10]),
 box('hood',[1.74,0.18,1.2],[0,0.94,1.55],P,sub=[4,1,4]),
 box('cab',[1.76,0.76,1.5],[0,1.23,0.25],P,sub=[4,2,4]),
 box('roof trim',[1.7,0.04,1.4],[0,1.63,0.25],T),
 box('windshield',[1.56,0.5,0.03],[0,1.3,1.005],'car_road_glass'),
 box('side window l',[0.03,0.4,1.2],[-0.885,1.3,0.25],'car_road_glass'),
 box('side window r',[0.03,0.4,1.2],[0.885,1.3,0.25],'car_road_glass'),
 box('rear window',[1.4,0.34,0.03],[0,1.32,-0.505],'car_road_glass'),
 box('bed floor',[1.76,0.06,1.62],[0,0.88,-1.35],T),
 box('bed side l',[0.06,0.36,1.62],[-0.85,1.06,-1.35],P),
 box('bed side r',[0.06,0.36,1.62],[0.85,1.06,-1.35],P),
 box('tailgate',[1.76,0.36,0.06],[0,1.06,-2.15],P),
 box('front bumper',[1.84,0.2,0.14],[0,0.45,2.2],T),
 box('rear bumper',[1.84,0.18,0.14],[0,0.45,-2.22],T),
 box('grille',[1.2,0.22,0.03],[0,0.72,2.205],T),
 box('head_lamp_l',[0.3,0.12,0.03],[-0.62,0.74,2.205],'car_road_head_lamp'),
 box('head_lamp_r',[0.3,0.12,0.03],[0.62,0.74,2.205],'car_road_head_lamp'),
 box('brake_lamp_l',[0.12,0.22,0.03],[-0.8,1.02,-2.2],'car_road_brake_lamp'),
 box('brake_lamp_r',[0.12,0.22,0.03],[0.8,1.02,-2.2],'car_road_brake_lamp'),
 box('tow bar',[0.08,0.08,0.32],[0,0.45,-2.42],T),
 {"name":"tow ball","layer":"Vehicle","transform":{"position":[0,0.53,-2.52]},"components":[{"type":"MeshFilter","mesh":{"builder":"sphere","radius":0.05}},{"type":"MeshRenderer","materials":["trailer_frame"]}]},
 {"name":"Hitch","id":3001,"transform":{"position":[0,0.53,-2.52]}},
 {"name":"Downforce","id":3002,"transform":{"position":[0,0.8,0]},"components":[{"type":"AerodynamicForce","MaxUpForce":-1000,"MaxForvardForce":0,"MaxSpeed":60}]},
 {"name":"Collider Lower","layer":"Vehicle","transform":{"position":[0,0.6,0]},"components":[{"type":"BoxCollider","size":[1.8,0.5,4.44]}]},
 {"name":"Collider Cab","layer":"Vehicle","transform":{"position":[0,1.23,0.25]},"components":[{"type":"BoxCollider","size":[1.76,0.76,1.5]}]},
 {"name":"Collider Bed","layer":"Vehicle","transform":{"position":[0,1.06,-1.35]},"components":[{"type":"BoxCollider","size":[1.76,0.36,1.62]}]},
]
p['children']=kids
for c in p['components']:
    if c['type']=='Rigidbody': c['mass']=1750
    if c['type']=='CarController':
        c['VehicleName']='Pickup'
        c.pop('FirstPersonCameraPos',None)  # no cab interior to sit in
        c['Engine']['MaxMotorTorque']=420
        c['TrailerConnectorPosition']=3001
        c['TrailerConnectorMask']=['TrailerConnector']
        c['Gearbox']['GearsRatio']=[3.6,2.3,1.6,1.2,0.95]
    if c['type']=='VehicleDamageController':
        c['DeformMultiplier']=1.2
json.dump(p,open(C+'templates/pickup.json','w'),indent=1)

# ---------------- trailers -----------------
wheel_src=[c for c in car['children'] if c.get('name')=='Wheel RL'][0]
def wheel(name, x, z, wid, cid, vid, mid, radius=0.33):
    w=copy.deepcopy(wheel_src)
    w['name']=name; w['id']=wid; w['transform']={"position":[x,0.45,z]}
    wc=w['components'][0]; wc['id']=cid; wc['radius']=radius; wc['suspensionDistance']=0.15
    wc['suspensionSpring']={"spring":30000,"damper":3500,"targetPosition":0.5}
    wd=w['components'][1]; wd['id']=wid+1; wd['DriveWheel']=False; wd['SteerPercent']=0; wd['HandBrakeWheel']=False
    wd['MaxBrakeTorque']=900; wd['AntiRollBar']=0; wd.pop('AntiRollWheel',None); wd['WheelView']=vid
    view=w['children'][0]; view['id']=vid; view['children'][0]['id']=mid
    view['children'][0]['transform']={"rotation":[0,180 if x<0 else 0,0]}
    for comp in view['children'][0]['components']: comp.pop('id',None)
    return w
def lights(z, y, half):
    def lamp(name, typ, glass, lit, x, lid, color, extra_mesh=None):
        o={"name":name,"components":[{"type":"LightObject","CarLightType":typ,"OnLightMaterial":lit,"IsSoftSwitch":True,"Intensity":2.0,"GlassName":glass,"LightGO":lid}],
           "children":[{"name":name+" light","id":lid,"active":False,"components":[{"type":"Light","lightType":"Point","color":color,"intensity":1.2,"range":3.5}],"transform":{"position":[x,y,z-0.2]}}]}
        return o
    return {"name":"Lights","components":[{"type":"CarLighting","TurnsSwitchHalfRepeatTime":0.5}],"children":[
        lamp('Brake L','Brake','brake_lamp_l','car_road_brake_lamp_lit',-half,4101,[1.0,0.12,0.08]),
        lamp('Brake R','Brake','brake_lamp_r','car_road_brake_lamp_lit',half,4102,[1.0,0.12,0.08]),
        lamp('Turn L','TurnLeft','indicator_l','car_road_indicator_lamp_lit',-half,4103,[1.0,0.6,0.1]),
        lamp('Turn R','TurnRight','indicator_r','car_road_indicator_lamp_lit',half,4104,[1.0,0.6,0.1]),
    ]}
def trailer(name, vname, mass, bed_len, bed_z, wheel_z, extra_children, joint):
    half=0.85
    rear=bed_z-bed_len/2
    front=bed_z+bed_len/2
    conn_z=front+1.25
    F='trailer_frame'
    ch=[
     box('deck',[1.9,0.08,bed_len],[0,0.7,bed_z],'trailer_deck',sub=[4,1,6]),
     box('frame',[1.7,0.14,bed_len],[0,0.59,bed_z],F),
     box('rail l',[0.06,0.2,bed_len],[-0.95,0.84,bed_z],F),
     box('rail r',[0.06,0.2,bed_len],[0.95,0.84,bed_z],F),
     box('rail front',[1.9,0.2,0.06],[0,0.84,front],F),
     box('drawbar',[0.12,0.12,1.3],[0,0.55,front+0.6],F),
     box('coupler',[0.14,0.12,0.24],[0,0.55,conn_z-0.05],'vehicle_trim'),
     box('fender l',[0.3,0.05,0.9],[-1.1,0.85,wheel_z],F),
     box('fender r',[0.3,0.05,0.9],[1.1,0.85,wheel_z],F),
     box('brake_lamp_l',[0.16,0.08,0.03],[-half,0.62,rear-0.02],'car_road_brake_lamp'),
     box('brake_lamp_r',[0.16,0.08,0.03],[half,0.62,rear-0.02],'car_road_brake_lamp'),
     box('indicator_l',[0.1,0.08,0.03],[-half+0.16,0.62,rear-0.02],'car_road_indicator_lamp'),
     box('indicator_r',[0.1,0.08,0.03],[half-0.16,0.62,rear-0.02],'car_road_indicator_lamp'),
     lights(rear, 0.62, half),
     {"name":"Support leg","id":4010,"layer":"Vehicle","transform":{"position":[0,0.26,front+0.45]},"components":[{"type":"MeshFilter","mesh":{"builder":"box","size":[0.07,0.5,0.07]}},{"type":"MeshRenderer","materials":[F]},{"type":"BoxCollider","size":[0.1,0.5,0.1]}],
      "children":[box('foot',[0.22,0.03,0.22],[0,-0.24,0],'vehicle_trim')]},
     {"name":"Connector","id":4011,"layer":"TrailerConnector","transform":{"position":[0,0.53,conn_z]},"components":[{"type":"BoxCollider","isTrigger":True,"size":[1.6,1.2,2.0]}]},
     {"name":"COM","id":4012,"transform":{"position":[0,0.55,(wheel_z+0.25)]}},
     {"name":"Collider Bed","layer":"Vehicle","transform":{"position":[0,0.68,bed_z]},"components":[{"type":"BoxCollider","size":[1.9,0.3,bed_len]}]},
     wheel('Wheel L',-1.1,wheel_z,4020,4022,4024,4025),
     wheel('Wheel R',1.1,wheel_z,4030,4032,4034,4035),
    ]+extra_children
    return {"name":name,"id":4000,"layer":"Vehicle","components":[
        {"type":"Rigidbody","id":4001,"mass":mass,"drag":0.03,"angularDrag":0.2,"interpolation":1,"collisionDetectionMode":2,"maxAngularVelocity":7},
        {"type":"TrailerController","id":4002,"VehicleName":vname,"Wheels":[4021,4031],"COM":4012,
         "TrailerConnectorPosition":4011,"TrailerSupportObject":4010,
         "DisconnectedSupportPosition":[0,0.26,front+0.45],"ConnectedSupportPosition":[0,0.6,front+0.45],
         "ConnectSpeed":2,"JointConfig":joint}],
      "children":ch}
base_joint={"Axis":[0,1,0],"XMotion":"Locked","YMotion":"Limited","ZMotion":"Locked","AngularXMotion":"Limited","AngularYMotion":"Limited","AngularZMotion":"Limited",
            "HighAngularXLimit":100,"LowAngularXLimit":-100,"AngularYLimit":20,"AngularZLimit":13,"BrakeForce":5000000,"BreakTorque":5000000}
json.dump(trailer('Trailer','Trailer',380,2.8,-0.3,-0.45,[],base_joint),open(C+'templates/trailer.json','w'),indent=1)
boat=[
 box('hull',[1.6,0.55,3.4],[0,1.08,-0.5],'boat_hull',sub=[3,2,6]),
 {"name":"bow","layer":"Vehicle","transform":{"position":[0,1.355,1.75],"rotation":[0,180,180]},"components":[{"type":"MeshFilter","mesh":{"builder":"wedge","length":1.1,"width":1.6,"height":0.55}},{"type":"MeshRenderer","materials":["boat_hull"]}]},
 box('stripe l',[0.02,0.08,3.4],[-0.81,1.2,-0.5],'boat_stripe'),
 box('stripe r',[0.02,0.08,3.4],[0.81,1.2,-0.5],'boat_stripe'),
 box('console',[0.6,0.45,0.5],[0,1.55,-0.3],'boat_hull'),
 box('screen',[0.6,0.25,0.03],[0,1.86,-0.05],'car_road_glass',rot=[-20,0,0]),
 box('outboard',[0.3,0.55,0.3],[0,1.2,-2.3],'vehicle_trim'),
 {"name":"Collider Boat","layer":"Vehicle","transform":{"position":[0,1.08,-0.2]},"components":[{"type":"BoxCollider","size":[1.6,0.55,4.0]}]},
]
bj=dict(base_joint); bj.update({"HighAngularXLimit":75,"LowAngularXLimit":-75,"AngularYLimit":10,"AngularZLimit":8,"BrakeForce":8000000,"BreakTorque":8000000})
json.dump(trailer('Boat trailer','Boat trailer',700,4.2,-0.6,-0.9,boat,bj),open(C+'templates/trailer_boat.json','w'),indent=1)
print('ok')

# ---------------- bike -----------------
mat('bike_paint',[0.85,0.45,0.05,1],0.7)
mat('rider_suit',[0.15,0.17,0.22,1],0.3)
mat('rider_helmet',[0.9,0.9,0.92,1],0.8)
carc=[c for c in car['components'] if c['type']=='CarController'][0]
dmg=copy.deepcopy([c for c in car['components'] if c['type']=='VehicleDamageController'][0])
def bwheel(name, z, wid, vid, steer, drive):
    w=copy.deepcopy(wheel_src)
    w['name']=name; w['id']=wid; w['transform']={"position":[0,0.42,z]}
    wc=w['components'][0]; wc.pop('id',None); wc['radius']=0.32; wc['mass']=12; wc['suspensionDistance']=0.15
    wc['suspensionSpring']={"spring":22000,"damper":2200,"targetPosition":0.5}
    wc['sidewaysFriction']["stiffness"]=1.2
    wd=w['components'][1]; wd['type']='BikeWheel'; wd['id']=wid+1; wd['DriveWheel']=drive; wd['SteerPercent']=1.0 if steer else 0.0
    wd['HandBrakeWheel']=not steer; wd['MaxBrakeTorque']=700 if steer else 450; wd['AntiRollBar']=0; wd.pop('AntiRollWheel',None); wd['WheelView']=vid
    wd.pop('MaxSuspensionWheelAngle',None)
    view=w['children'][0]; view['id']=vid; view['children'][0].pop('id',None)
    view['children'][0]['components'][0]['mesh']={"builder":"wheel","radius":0.32,"width":0.14,"rimRadius":0.24}
    view['children'][0]['transform']={"rotation":[0,0,0]}
    for comp in view['children'][0]['components']: comp.pop('id',None)
    return w
B='bike_paint'; S='rider_suit'; K='vehicle_trim'
def cyl(name,r,h,pos,m,rot=None,nid=None,children=None):
    o={"name":name,"layer":"Vehicle","transform":{"position":pos},"components":[{"type":"MeshFilter","mesh":{"builder":"cylinder","radius":r,"height":h,"segments":12}},{"type":"MeshRenderer","materials":[m]}]}
    if rot: o["transform"]["rotation"]=rot
    if nid is not None: o["id"]=nid
    if children: o["children"]=children
    return o
bike_children=[
 {"template":"car_road_sound"},
 box('frame',[0.24,0.32,1.0],[0,0.62,0.0],B,sub=[2,2,4]),
 box('tank',[0.34,0.22,0.5],[0,0.86,0.25],B,sub=[2,2,2]),
 box('seat',[0.3,0.08,0.6],[0,0.9,-0.28],K),
 box('engine block',[0.3,0.3,0.4],[0,0.42,0.1],K),
 box('exhaust',[0.08,0.08,0.7],[0.2,0.4,-0.35],'trailer_frame'),
 box('headlight',[0.16,0.12,0.04],[0,0.95,0.72],'car_road_head_lamp'),
 box('tail light',[0.12,0.06,0.03],[0,0.82,-0.62],'car_road_brake_lamp'),
 # front fork (moves with the suspension) and handlebar (turns with the steering)
 {"name":"Front fork","id":5101,"layer":"Vehicle","transform":{"position":[0,0.42,0.72]},"children":[
   box('fork leg l',[0.04,0.6,0.04],[-0.09,0.3,-0.08],'trailer_frame',rot=[-20,0,0]),
   box('fork leg r',[0.04,0.6,0.04],[0.09,0.3,-0.08],'trailer_frame',rot=[-20,0,0]),
   box('mudguard',[0.14,0.03,0.4],[0,0.36,0.0],B)]},
 {"name":"Handlebar","id":5102,"layer":"Vehicle","transform":{"position":[0,1.02,0.55]},"children":[
   box('bar',[0.7,0.04,0.04],[0,0,0],K),
   box('grip l',[0.1,0.05,0.05],[-0.36,0,0],K),
   box('grip r',[0.1,0.05,0.05],[0.36,0,0],K)]},
 {"name":"Rear fork","id":5103,"layer":"Vehicle","transform":{"position":[0,0.48,-0.12]},"children":[
   box('arm l',[0.04,0.05,0.62],[-0.1,-0.03,-0.3],'trailer_frame'),
   box('arm r',[0.04,0.05,0.62],[0.1,-0.03,-0.3],'trailer_frame')]},
 # rider
 {"name":"Rider","layer":"Vehicle","transform":{"position":[0,0,0]},"children":[
   box('torso',[0.38,0.6,0.24],[0,1.22,-0.12],S,rot=[28,0,0]),
   {"name":"helmet","layer":"Vehicle","transform":{"position":[0,1.6,0.06]},"components":[{"type":"MeshFilter","mesh":{"builder":"sphere","radius":0.14}},{"type":"MeshRenderer","materials":["rider_helmet"]}]},
   box('visor',[0.2,0.07,0.03],[0,1.6,0.19],'car_road_glass'),
   box('arm l',[0.08,0.08,0.5],[-0.27,1.22,0.3],S,rot=[25,-8,0]),
   box('arm r',[0.08,0.08,0.5],[0.27,1.22,0.3],S,rot=[25,8,0]),
   box('thigh l',[0.13,0.13,0.48],[-0.2,0.95,-0.05],S,rot=[-8,0,0]),
   box('thigh r',[0.13,0.13,0.48],[0.2,0.95,-0.05],S,rot=[-8,0,0]),
   box('shin l',[0.11,0.45,0.11],[-0.22,0.68,0.15],S,rot=[-25,0,0]),
   box('shin r',[0.11,0.45,0.11],[0.22,0.68,0.15],S,rot=[-25,0,0])]},
 {"name":"COM","id":5110,"transform":{"position":[0,0.5,-0.25]}},
 {"name":"Front COM","id":5111,"transform":{"position":[0,0.5,0.55]}},
 {"name":"Rear COM","id":5112,"transform":{"position":[0,0.55,-0.5]}},
 {"name":"FirstPersonCameraPos","id":5113,"transform":{"position":[0,1.55,0.2]}},
 {"name":"Collider Frame","layer":"Vehicle","transform":{"position":[0,0.68,0.0]},"components":[{"type":"BoxCollider","size":[0.36,0.5,1.5]}]},
 {"name":"Collider Rider","layer":"Vehicle","transform":{"position":[0,1.25,-0.05]},"components":[{"type":"BoxCollider","size":[0.44,0.6,0.5]}]},
 bwheel('Wheel F',0.72,5120,5124,True,False),
 bwheel('Wheel R',-0.72,5130,5134,False,True),
]
bc=copy.deepcopy(carc)
bc['type']='BikeController'; bc['id']=5002; bc['VehicleName']='Bike'
bc['Wheels']=[5121,5131]; bc['COM']=5110; bc['FirstPersonCameraPos']=5113
bc['Engine']['MaxMotorTorque']=140
bc['EngineDamageableObject']=None
bc['Steer']['MaxSteerAngle']=28
bc['Steer']['SteerLimitCurve']={"keys":[[0,1,0,0],[5,0.55,-0.06,-0.06],[10,0.28,-0.03,-0.03],[20,0.14,-0.008,-0.008],[40,0.07,-0.001,-0.001],[70,0.05,0,0]]}
bc['Steer']['HelpDriftIntensity']=0
bc['Steer']['TCS']=1.5
bc['Gearbox']['GearsRatio']=[3.0,2.1,1.6,1.3,1.1,0.95]
bc['Gearbox']['MainRatio']=3.6
bc['Handlebar']=5102; bc['FrontFork']=5101; bc['RearFork']=5103
bc['FrontComPosition']=5111; bc['RearComPosition']=5112
bc['Bike']={"SpeedRollAngle":{"keys":[[0,0,0,0],[3,20,5,5],[8,45,3,3],[15,55,0.8,0.8],[30,58,0.1,0.1],[50,58,0,0]]},
            "RollAngualrLimit":{"keys":[[0,0,0.12,0.12],[3,0.35,0.1,0.1],[10,1.0,0.06,0.06],[30,2.2,0.03,0.03],[90,3.5,0,0]]},
            "WheelOffsetInMaxRoll":0.1,"MaxHeightDiffWheelsForChangeCom":0.35,"MaxPitchAngularInAir":2,"MaxYawAngularInAir":2,
            "MaxReverseSpeedForCrash":5,"MaxSqrGForceForCrash":100,"TargetReverseSpeed":3}
bc.pop('TrailerConnectorPosition',None); bc.pop('TrailerConnectorMask',None)
dmg['id']=5003; dmg['IgnoreFindInChildsMeshesAndColliders']=[5124,5134]; dmg['DeformMultiplier']=0.6
bike={"name":"Bike","id":5000,"layer":"Vehicle","components":[
  {"type":"Rigidbody","id":5001,"mass":230,"drag":0.04,"angularDrag":0.3,"interpolation":1,"collisionDetectionMode":2,"maxAngularVelocity":7},
  bc, dmg],"children":bike_children}
json.dump(bike,open(C+'templates/bike.json','w'),indent=1)
print('bike ok')
